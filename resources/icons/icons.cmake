# Icons, GUI pictures, sprite sheets, flags and the logo, drawn at build time by icon_render
# (tools/icons) from icons/icon_table.txt: glyphs of two packaged icon fonts and shapes drawn in
# code. Nothing drawn is kept in the source tree. Included by resources/CMakeLists.txt; appends to
# its manifest. Also writes "icons/flags_circle/list.txt", the codes of the round flags in table
# order, one per line.

set(ORVANTA_ICON_TABLE ${CMAKE_CURRENT_LIST_DIR}/icon_table.txt)
set(icon_fonts
  "mdi|/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf|fonts-materialdesignicons-webfont"
  "fa|/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf|fonts-fork-awesome"
  "text|/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf|fonts-noto-core")

set(icon_font_arguments "")
set(icon_font_files "")
foreach(record IN LISTS icon_fonts)
  string(REPLACE "|" ";" fields "${record}")
  list(GET fields 0 font_name)
  list(GET fields 1 font_file)
  list(GET fields 2 font_package)
  if(NOT EXISTS ${font_file})
    message(FATAL_ERROR "Icon font ${font_file} is missing: install ${font_package}")
  endif()
  list(APPEND icon_font_arguments "${font_name}=${font_file}")
  list(APPEND icon_font_files ${font_file})
endforeach()

# The archive names are the first field of each table line (text after '#' is a comment).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ORVANTA_ICON_TABLE})
file(STRINGS ${ORVANTA_ICON_TABLE} icon_lines)
set(icon_outputs "")
set(flag_codes "")
foreach(line IN LISTS icon_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(STRIP "${line}" line)
  if(line STREQUAL "")
    continue()
  endif()
  string(REGEX MATCH "^[^ \t]+" name "${line}")
  list(APPEND icon_outputs ${generated}/${name})
  string(APPEND manifest_lines "${name}\t${generated}/${name}\n")
  if(name MATCHES "^icons/flags_circle/(.+)\\.webp$")
    string(APPEND flag_codes "${CMAKE_MATCH_1}\n")
  endif()
endforeach()

add_custom_command(OUTPUT ${icon_outputs}
  COMMAND icon_render ${ORVANTA_ICON_TABLE} ${generated} ${icon_font_arguments}
  DEPENDS icon_render ${ORVANTA_ICON_TABLE} ${icon_font_files}
  COMMENT "Drawing the icons"
  VERBATIM)
list(APPEND packed_inputs ${icon_outputs})

file(GENERATE OUTPUT ${generated}/icons/flags_circle/list.txt CONTENT "${flag_codes}")
string(APPEND manifest_lines "icons/flags_circle/list.txt\t${generated}/icons/flags_circle/list.txt\n")
list(APPEND packed_inputs ${generated}/icons/flags_circle/list.txt)
