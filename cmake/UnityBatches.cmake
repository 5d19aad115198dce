# Unity builds: the sources of a target compiled in batches, each batch one generated unit that
# includes several .cpp files, so that the headers they share are parsed once per batch.
#
# CMake's own UNITY_BUILD includes the sources by absolute path, which would make every batch miss
# ccache in a clone of the tree in another folder. These batches include them relative to the top
# of the tree (found through an include directory, which ccache's base_dir makes relative too).
#
# A file stays on its own when it sets compile definitions or options of its own, or sets
# SKIP_UNITY_BUILD_INCLUSION (heavy implementation units such as Asio's or stb's). Files that
# cannot share a unit (a file-local name clashes with one in another file) are kept apart the same
# way, but better renamed: file-local helpers of one library should not share names.
#
# ORVANTA_UNITY_BATCH_SIZE sets the files per batch; 0 turns the batches off.

set(ORVANTA_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per unity batch (0: no unity build)")

# orvanta_unity_batches(<target> [BATCH_SIZE <n>])
function(orvanta_unity_batches target)
  cmake_parse_arguments(ARG "" "BATCH_SIZE" "" ${ARGN})
  set(batch_size ${ORVANTA_UNITY_BATCH_SIZE})
  if(ARG_BATCH_SIZE AND batch_size GREATER 0)
    set(batch_size ${ARG_BATCH_SIZE})
  endif()
  if(batch_size LESS 2)
    return()
  endif()

  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batched "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    get_source_file_property(skip ${path} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(definitions ${path} COMPILE_DEFINITIONS)
    get_source_file_property(options ${path} COMPILE_OPTIONS)
    if(skip OR definitions OR options)
      continue()
    endif()
    list(APPEND batched ${path})
  endforeach()

  # Batches never span folders: a file added to one folder reshuffles only that folder's batches.
  set(unity_dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  set(unity_sources "")
  set(folders "")
  foreach(path IN LISTS batched)
    cmake_path(GET path PARENT_PATH folder)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    set(members ${batched})
    list(FILTER members INCLUDE REGEX "^${folder}/[^/]+$")
    list(LENGTH members count)
    if(count LESS 2)
      continue()
    endif()
    cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative_folder)
    string(REPLACE "/" "_" batch_name "${relative_folder}")
    # Batches of about equal size, none larger than batch_size.
    math(EXPR batches "(${count} + ${batch_size} - 1) / ${batch_size}")
    math(EXPR last "${count} - 1")
    set(content "")
    set(batch 0)
    foreach(i RANGE ${last})
      list(GET members ${i} path)
      cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      string(APPEND content "#include \"${relative}\"\n")
      set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
      math(EXPR next_batch "(${i} + 1) * ${batches} / ${count}")
      if(NOT next_batch EQUAL batch OR i EQUAL last)
        set(unity_file ${unity_dir}/${batch_name}_${batch}.cpp)
        file(CONFIGURE OUTPUT ${unity_file} CONTENT "// Generated: one unity batch of ${target}.\n${content}")
        list(APPEND unity_sources ${unity_file})
        set(content "")
        set(batch ${next_batch})
      endif()
    endforeach()
  endforeach()
  # GCC warns of a class with a base in an anonymous namespace whenever that base was declared
  # outside the main file, which in a batch is every file: test fixtures would all warn.
  set_source_files_properties(${unity_sources} TARGET_DIRECTORY ${target} PROPERTIES
    COMPILE_OPTIONS -Wno-subobject-linkage)
  target_sources(${target} PRIVATE ${unity_sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
