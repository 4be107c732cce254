# The libraries of the program, one per platform facility plus one for the game, in dependency order.

moo_library(moo_platform_core FOLDERS src/platform/core
    DEPS fmt::fmt spdlog::spdlog nlohmann_json::nlohmann_json)
moo_library(moo_platform_physics FOLDERS src/platform/physics
    DEPS moo_platform_core box2d::box2d)
moo_library(moo_platform_render FOLDERS src/platform/render
    DEPS moo_platform_core SDL2::SDL2 SDL2_image::SDL2_image)
moo_library(moo_platform_tween FOLDERS src/platform/tween
    DEPS moo_platform_core moo_platform_render)
moo_library(moo_platform_input FOLDERS src/platform/input
    DEPS moo_platform_core SDL2::SDL2)
moo_library(moo_platform_audio FOLDERS src/platform/audio
    DEPS moo_platform_core SDL2::SDL2 SDL2_mixer::SDL2_mixer)
if(ALSA_FOUND)
    target_link_libraries(moo_platform_audio PUBLIC PkgConfig::ALSA)
    target_compile_definitions(moo_platform_audio PUBLIC MOO_HAS_ALSA=1)
endif()
moo_library(moo_platform_storage FOLDERS src/platform/storage
    DEPS moo_platform_core PkgConfig::SQLITE3 PkgConfig::SODIUM pugixml::pugixml)
moo_library(moo_platform_locale FOLDERS src/platform/locale
    DEPS moo_platform_core moo_platform_storage PkgConfig::ICU)
moo_library(moo_platform_ui FOLDERS src/platform/ui
    DEPS moo_platform_core moo_platform_render moo_platform_input moo_platform_tween moo_platform_locale
         SDL2_ttf::SDL2_ttf PkgConfig::FONTCONFIG)
moo_library(moo_platform_services FOLDERS src/platform/services
    DEPS moo_platform_core moo_platform_storage moo_platform_ui)
moo_library(moo_platform_runtime FOLDERS src/platform/runtime
    DEPS moo_platform_core moo_platform_physics moo_platform_render moo_platform_tween moo_platform_input
         moo_platform_audio moo_platform_storage moo_platform_locale moo_platform_ui moo_platform_services)

# The game: one library per layer (docs/ENGINE.md, The game's layers), each linking only the layer
# below it. Includes point one way, down the layers that cmake/CheckLayers.cmake names: an include
# that runs up fails the build before anything compiles, and a call that runs up fails the layer's
# link check (below).
add_custom_target(moo_layers COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P
    ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake COMMENT "Checking that includes point down the layers")
moo_library(moo_model FOLDERS src/core src/orbs src/player src/bonuses src/economy DEPS moo_platform_runtime)
add_dependencies(moo_model moo_layers)
moo_library(moo_interface FOLDERS src/tutorial src/services src/ui src/presentation DEPS moo_model
    PCH_FROM moo_model)
moo_library(moo_tools FOLDERS src/tools DEPS moo_interface PCH_FROM moo_model)
# The English texts are built in too: the last fallback when the locale files are missing.
set(MOO_BUILT_IN_ENGLISH "${CMAKE_BINARY_DIR}/generated/BuiltInEnglish.cpp")
add_custom_command(OUTPUT "${MOO_BUILT_IN_ENGLISH}"
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/content/locale/en.json -DOUT=${MOO_BUILT_IN_ENGLISH}
            -DFUNCTION=BuiltInEnglish -P ${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS "${CMAKE_SOURCE_DIR}/content/locale/en.json" "${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake"
    COMMENT "Building the English texts in")
target_sources(moo_model PRIVATE "${MOO_BUILT_IN_ENGLISH}")
moo_library(moo_scene FOLDERS src/scene DEPS moo_tools PCH_FROM moo_model)

# Each layer linked whole with only what lies below it: a call into a higher layer is an undefined
# symbol here. Built with the tests.
if(MOO_TESTS)
    foreach(layer moo_model moo_interface moo_tools)
        add_executable(${layer}_links_alone cmake/LayerLinkCheck.cpp)
        target_link_libraries(${layer}_links_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
        moo_program(${layer}_links_alone)
    endforeach()
endif()

# The program's own pieces beside main() are a library too, so that tests can drive them.
add_library(moo_app STATIC src/app/BalanceReport.cpp src/app/CommandLine.cpp src/app/LevelLog.cpp src/app/RunSummary.cpp)
target_link_libraries(moo_app PUBLIC moo_scene CLI11::CLI11)
moo_warnings(moo_app)
add_executable(moo-barrage src/app/main.cpp)
target_link_libraries(moo-barrage PRIVATE moo_app)
moo_warnings(moo-barrage)
moo_program(moo-barrage)
