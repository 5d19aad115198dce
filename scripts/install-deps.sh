#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the program need.
# Idempotent: only packages that are missing are installed.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git lld
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  # engine base utilities
  libfmt-dev libutfcpp-dev libmsgpuck-dev libssl-dev libsdl2-dev
  # coroutine, I/O and HTTP engine (Boost 1.81, never the 1.74 default: they conflict)
  libboost1.81-dev libcurl4-openssl-dev libcpp-httplib-dev
  # resource archive, images and the resources packed at build time
  zlib1g-dev libdeflate-dev libwebp-dev libjpeg62-turbo-dev libpng-dev libstb-dev ca-certificates
  fonts-noto-core fonts-noto-cjk fonts-noto-mono fonts-roboto-slab fonts-quicksand fonts-dejavu-core
  fonts-materialdesignicons-webfont fonts-fork-awesome  # icon glyphs, rasterised to WebP at build time
  # OpenGL through libepoxy on Mesa (llvmpipe); Xvfb for tests that need a real window
  libepoxy-dev libgl-dev libegl-dev libgl1-mesa-dri xvfb xauth
  libx11-dev  # the walk-throughs read their screen pictures from the X server themselves
  # FFmpeg libraries; the ffmpeg tool generates the interface sounds at build time
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev libswscale-dev ffmpeg
  # fonts and the desktop's dialog tool for native save and folder dialogs
  libfreetype-dev zenity
  # databases: preferences and workspaces
  libsqlite3-dev libsqlitecpp-dev
  # XML layouts
  libtinyxml2-dev
  # glTF models of the 3D visuals: tinygltf's header built with the Draco decoder; glTF test models
  libtinygltf-dev libdraco-dev assimp-testmodels
  # arithmetic of the drag field's typed entry
  libmuparser-dev
  # the launcher window and update archives
  libimgui-dev libzip-dev
  # the program's command line and crash traces; a window manager for the maximised-window screenshot
  libcli11-dev openbox
  # pointer clicks into the program window for the menu screenshots
  xdotool
  # XLSX tables written by the table export; openpyxl reads them back in the tests
  libxlsxwriter-dev python3-openpyxl
  # JPEG writing of thumbnails and previews; frame analysis (cut detection) with OpenCV core and imgproc
  libturbojpeg0-dev libopencv-core-dev libopencv-imgproc-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
