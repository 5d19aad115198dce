# The generated built-in pitches: the football pitches of these sizes with their outline
# pictures, written by pitch_render (tools/pitches) from the football generator. The other
# sports' pitches are written by hand in this folder. Included by resources/CMakeLists.txt;
# appends to its manifest.

set(generated_pitch_sizes 105x68 100x64)
set(pitch_outputs "")
foreach(size IN LISTS generated_pitch_sizes)
  string(REPLACE "x" "_" stem "football_${size}")
  foreach(name pitches/${stem}.json pitches/${stem}.webp)
    list(APPEND pitch_outputs ${generated}/${name})
    string(APPEND manifest_lines "${name}\t${generated}/${name}\n")
  endforeach()
endforeach()

add_custom_command(OUTPUT ${pitch_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/pitches
  COMMAND pitch_render ${generated}/pitches ${generated_pitch_sizes}
  DEPENDS pitch_render
  COMMENT "Generating the football pitches"
  VERBATIM)
list(APPEND packed_inputs ${pitch_outputs})
