# Compiler settings shared by every target of the project.

# ccache, shared between clones of the tree wherever they lie: paths under the source tree are
# hashed relative to it (base_dir), the working directory is not hashed, and the debug information
# names the tree as "." rather than where this clone lies. What one clone compiled, the next
# reuses. Nothing else may put an absolute path into a command line (see tests/support/test_paths).
# Depend mode takes the included files from the compiler's own dependency output instead of
# running the preprocessor a second time on every miss.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(ccache_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ccache_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ccache_launcher})
endif()
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)

# Line tables are what backtraces, sanitizers and profilers read; full debug information tripled
# the objects, cost a quarter of every compile and most of every link. A debugger session that
# needs variables turns it on (or uses the asan preset's Debug build).
option(ORVANTA_FULL_DEBUG_INFO "Full debug information (-g) instead of line tables (-g1) in RelWithDebInfo" OFF)
if(NOT ORVANTA_FULL_DEBUG_INFO)
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG")
endif()

# LLVM's linker links the test programs in a sixth of the time GNU ld takes.
find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# Warnings for our own targets only; third-party headers come in as system includes.
add_library(orvanta_warnings INTERFACE)
target_compile_options(orvanta_warnings INTERFACE -Wall -Wextra)

option(ORVANTA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ORVANTA_SANITIZE)
  # GCC's "undefined" group leaves out float-to-integer conversions out of range; numbers from
  # documents and replies reach them, so they are checked too.
  set(ORVANTA_SANITIZERS address,undefined,float-cast-overflow)
  add_compile_options(-fsanitize=${ORVANTA_SANITIZERS} -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=${ORVANTA_SANITIZERS})
endif()
