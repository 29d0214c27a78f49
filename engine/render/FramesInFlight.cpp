#include "engine/render/FramesInFlight.h"

namespace engine {
namespace {

// Long enough for the slowest software frame; a wait that times out is tried again, so only a
// lost context (GL_WAIT_FAILED) ends it.
constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;

void WaitAndDelete(GLsync& fence) {
  if (!fence) return;
  GLenum state = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
  while (state == GL_TIMEOUT_EXPIRED) state = glClientWaitSync(fence, 0, kWaitNanoseconds);
  glDeleteSync(fence);
  fence = nullptr;
}

}  // namespace

FramesInFlight::~FramesInFlight() {
  for (GLsync& fence : _fences)
    if (fence) glDeleteSync(fence);
}

void FramesInFlight::AfterSwap() {
  WaitAndDelete(_fences[1 - _next]);
  _fences[_next] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  // Flushed so that the fence is on its way even if nothing else flushes before the next wait.
  glFlush();
  _next = 1 - _next;
}

}  // namespace engine
