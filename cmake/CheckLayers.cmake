# Fails when a game folder includes a folder of a layer above its own. Run by the build before the
# game's libraries compile (cmake -P cmake/CheckLayers.cmake -DSOURCE_DIR=...); docs/ENGINE.md draws
# the layers.
#
# Bottom to top: the model (flow, orbs, the cow, bonuses, economy), the interface (widgets,
# tutorial, presentation, services), the tools, the scene, the program. A layer includes its own
# folders, the layers below it and src/platform; to tell a higher layer something, it raises an event.

set(layer_core 0)
set(layer_orbs 0)
set(layer_player 0)
set(layer_bonuses 0)
set(layer_economy 0)
set(layer_ui 1)
set(layer_tutorial 1)
set(layer_presentation 1)
set(layer_services 1)
set(layer_tools 2)
set(layer_scene 3)
set(layer_app 4)
set(layer_platform -1)

# Includes that still run up and are being turned into events; nothing may be added here.
set(known_backward_includes)

set(failures "")
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
foreach(file ${files})
    string(REGEX MATCH "^src/([a-z]+)/" _ "${file}")
    set(folder "${CMAKE_MATCH_1}")
    if(NOT DEFINED layer_${folder})
        list(APPEND failures "${file}: the folder src/${folder} has no layer in cmake/CheckLayers.cmake")
        continue()
    endif()
    # The engine (-1) knows no game folder at all.
    set(own ${layer_${folder}})
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^#include \"[a-z]+/")
    foreach(line ${includes})
        string(REGEX MATCH "^#include \"(([a-z]+)/[^\"]+)\"" _ "${line}")
        set(header "${CMAKE_MATCH_1}")
        set(target "${CMAKE_MATCH_2}")
        if(NOT DEFINED layer_${target} OR target STREQUAL folder)
            continue()
        endif()
        if(${layer_${target}} GREATER own)
            list(FIND known_backward_includes "${file} -> ${header}" known)
            if(known EQUAL -1)
                list(APPEND failures "${file} includes ${header}, a layer above its own")
            endif()
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "backward includes:\n  ${text}\nRaise an event from the lower layer instead (docs/ENGINE.md, The game's layers).")
endif()
