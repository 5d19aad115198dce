# The interface sounds, generated at build time: each is a short tone pattern from ffmpeg's
# aevalsrc source (48000 Hz stereo), encoded to Opus and packed as "sounds/<name>". Nothing binary
# is kept in the source tree. Included by resources/CMakeLists.txt; appends to its manifest.
#
# A tone `note(f, start, decay, level)` is a sine of f Hz that starts at `start` seconds and dies
# away exponentially; a sound is a sum of tones.

function(orvanta_sound_tone out frequency start decay level)
  set(${out} "gte(t,${start})*${level}*sin(2*PI*${frequency}*(t-${start}))*exp(-${decay}*(t-${start}))" PARENT_SCOPE)
endfunction()

# orvanta_sound(<file name> <duration in seconds> <tone>...), each tone "frequency:start:decay:level".
function(orvanta_sound name duration)
  set(expression "")
  foreach(tone IN LISTS ARGN)
    string(REPLACE ":" ";" fields "${tone}")
    list(GET fields 0 frequency)
    list(GET fields 1 start)
    list(GET fields 2 decay)
    list(GET fields 3 level)
    orvanta_sound_tone(term ${frequency} ${start} ${decay} ${level})
    if(expression)
      string(APPEND expression "+")
    endif()
    string(APPEND expression "${term}")
  endforeach()
  set(output ${generated}/sounds/${name})
  # Bit-exact flags and no metadata keep the files identical from build to build.
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/sounds
    COMMAND ${FFMPEG_EXECUTABLE} -nostdin -hide_banner -loglevel error -y
            -f lavfi -i "aevalsrc=exprs='${expression}':s=48000:c=stereo:d=${duration}"
            -c:a libopus -b:a 96k -map_metadata -1 -fflags +bitexact -flags:a +bitexact ${output}
    DEPENDS ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Generating sound ${name}"
    VERBATIM)
  set(manifest_lines "${manifest_lines}sounds/${name}\t${output}\n" PARENT_SCOPE)
  set(packed_inputs ${packed_inputs} ${output} PARENT_SCOPE)
endfunction()

# Start-up: four rising arpeggios, one picked at random per start.
orvanta_sound(startup0.opus 1.4 523.25:0:3:0.22 659.25:0.14:3:0.2 783.99:0.28:2.5:0.2 1046.5:0.42:2:0.18)
orvanta_sound(startup1.opus 1.4 440:0:3:0.22 554.37:0.14:3:0.2 659.25:0.28:2.5:0.2 880:0.42:2:0.18)
orvanta_sound(startup2.opus 1.4 392:0:3:0.22 493.88:0.14:3:0.2 587.33:0.28:2.5:0.2 783.99:0.42:2:0.18)
orvanta_sound(startup3.opus 1.4 587.33:0:3:0.22 739.99:0.14:3:0.2 880:0.28:2.5:0.2 1174.66:0.42:2:0.18)
# Error: two low falling tones.
orvanta_sound(error.opus 0.6 329.63:0:7:0.3 220:0.16:6:0.3)
# Warning: two equal beeps.
orvanta_sound(warning.opus 0.5 587.33:0:10:0.28 587.33:0.18:10:0.28)
# Notification: one soft chime with its fifth above.
orvanta_sound(notification.opus 0.6 880:0:6:0.22 1318.51:0.1:7:0.16)
# Success: two rising notes.
orvanta_sound(success.opus 0.6 659.25:0:7:0.24 987.77:0.13:5:0.24)
# Render finished: three rising notes.
orvanta_sound(render_finished.opus 0.8 523.25:0:6:0.22 783.99:0.12:6:0.22 1046.5:0.24:4:0.2)
