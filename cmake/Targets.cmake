# The libraries of the program, one per folder, in dependency order.
# A new platform facility adds one line here; a game folder joins moo_game.

moo_library(moo_platform_core src/platform/core fmt::fmt spdlog::spdlog nlohmann_json::nlohmann_json)

add_executable(moo-barrage src/app/main.cpp)
target_link_libraries(moo-barrage PRIVATE moo_platform_core CLI11::CLI11)
moo_warnings(moo-barrage)
