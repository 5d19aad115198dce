# Third-party libraries, all from Debian packages (see scripts/install-deps.sh).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(utf8cpp REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SDL2 REQUIRED)

# msgpuck ships a header and a static library without a CMake package.
find_path(MSGPUCK_INCLUDE_DIR msgpuck.h REQUIRED)
find_library(MSGPUCK_LIBRARY NAMES libmsgpuck.a msgpuck REQUIRED)
add_library(msgpuck::msgpuck STATIC IMPORTED)
set_target_properties(msgpuck::msgpuck PROPERTIES
  IMPORTED_LOCATION "${MSGPUCK_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${MSGPUCK_INCLUDE_DIR}")

if(ORVANTA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ORVANTA_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
  find_package(nlohmann_json 3.11 REQUIRED)
endif()

# Coroutine, I/O and HTTP engine. Boost 1.81 Asio (headers; compiled once in the engine with
# BOOST_ASIO_SEPARATE_COMPILATION), libcurl with OpenSSL, and Debian's compiled cpp-httplib,
# whose pkg-config flags must be used so that its class layouts match.
find_package(Boost 1.81 REQUIRED)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

# Resource archive and image codecs: zlib compresses, libdeflate expands zlib and gzip data;
# libwebp, libjpeg-turbo, libpng and stb (header-only, one implementation unit: BMP reading and
# PNG writing) decode and encode images.
find_package(ZLIB REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng16)
find_path(STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
# JPEG writing (thumbnails and clip previews) through libjpeg-turbo's TurboJPEG interface.
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)

# Sound decoding through FFmpeg's libraries; the ffmpeg tool generates the interface sounds of
# the resource archive at build time.
pkg_check_modules(FFMPEG_AUDIO REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
find_program(FFMPEG_EXECUTABLE ffmpeg REQUIRED)
# Rendering to video files adds the picture scaler; its tests read the files back.
pkg_check_modules(FFMPEG_ENCODE REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)

# OpenGL entry points through libepoxy, resolved through the current context (GLX or EGL).
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# Font rasterisation with FreeType; the face is opened over the font bytes read from the archive.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

# Databases: the preferences and the workspaces are SQLite files, reached through SQLiteCpp.
find_package(SQLiteCpp REQUIRED)

# glTF models (the visual library): tinygltf's header-only implementation is compiled in one unit
# of the visual library with the Draco decoder (Debian's shared tinygltf is built without it).
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)
pkg_check_modules(DRACO REQUIRED IMPORTED_TARGET draco)

# XML layouts of the GUI are parsed with tinyxml2 (kept inside the gui library's sources).
find_package(tinyxml2 REQUIRED)

# Typed arithmetic in the drag field is evaluated by muparser.
pkg_check_modules(MUPARSER REQUIRED IMPORTED_TARGET muparser)

# Tables exported as XLSX files.
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)

# Updates and the launcher window: ZIP archives through libzip; Dear ImGui, whose SDL2 and
# SDL_Renderer backends are compiled from the example sources the package installs.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
if(NOT EXISTS ${IMGUI_BACKENDS_DIR}/imgui_impl_sdlrenderer.cpp)
  message(FATAL_ERROR "Dear ImGui backend sources are missing under ${IMGUI_BACKENDS_DIR}: install libimgui-dev")
endif()

# Frame analysis (cut detection, shift estimates): OpenCV's core and imgproc only. Debian ships
# the CMake package in libopencv-dev, which pulls in every module, so the two libraries and
# their headers are found by hand.
find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_library(OPENCV_CORE_LIBRARY opencv_core REQUIRED)
find_library(OPENCV_IMGPROC_LIBRARY opencv_imgproc REQUIRED)
add_library(opencv::core SHARED IMPORTED)
set_target_properties(opencv::core PROPERTIES
  IMPORTED_LOCATION "${OPENCV_CORE_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${OPENCV_INCLUDE_DIR}")
add_library(opencv::imgproc SHARED IMPORTED)
set_target_properties(opencv::imgproc PROPERTIES
  IMPORTED_LOCATION "${OPENCV_IMGPROC_LIBRARY}"
  INTERFACE_LINK_LIBRARIES opencv::core)
# OpenMP splits the rows of the picture halving over threads (only that unit is compiled with it).
find_package(OpenMP REQUIRED COMPONENTS CXX)
