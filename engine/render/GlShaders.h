#pragma once
// Our GLSL programs (version 330 core, using only what GLES 3.0 also has) and their uniform
// locations, looked up once at start.
#include <string>

#include <epoxy/gl.h>

#include "engine/core/Result.h"

namespace engine {

struct GlProgram {
  GLuint id = 0;
  GLint model = -1, viewProj = -1, normalMatrix = -1, lightViewProj = -1, extrude = -1;
  GLint color = -1, mainTex = -1;
  GLint ambient = -1, hasSun = -1, sunDir = -1, sunColor = -1;
  GLint shadowMap = -1, shadows = -1, shadowStrength = -1, shadowTexel = -1;
  GLint pointCount = -1, pointPos = -1, pointColor = -1, pointRange = -1;
};

struct GlPrograms {
  GlProgram lit;     // one directional light with a shadow map, up to four point lights, ambient
  GlProgram unlit;   // colour x texture x vertex colour: unlit, particles, lines, decals, outlines
  GlProgram shadow;  // depth only, for the shadow map
};

Result<GlPrograms> CompilePrograms();
void DeletePrograms(GlPrograms& programs);

}  // namespace engine
