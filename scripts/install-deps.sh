#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the tools need.
# Quiet and quick when everything is already there.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ ccache pkg-config make git python3
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # maths, physics
  libglm-dev libbullet-dev libbox2d-dev
  # window, rendering, UI
  libsdl2-dev libgl-dev libegl-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libimgui-dev
  # audio
  libopenal-dev
  # data, files, images
  nlohmann-json3-dev libzip-dev libpng-dev zlib1g-dev libstb-dev libxml2-dev
  # navigation, meshes
  librecast-dev libtinygltf-dev
  # HTTP
  libcurl4-openssl-dev libcpp-httplib-dev
  # the workshop server's storage (SQLite, PostgreSQL), and PostgreSQL itself for its CI test
  libsqlite3-dev libpq-dev postgresql
  # logging, command line
  libspdlog-dev libfmt-dev libcli11-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
