# Every dependency is a Debian package: tools/debian-packages.txt lists what the game needs,
# tools/debian-packages-check.txt what the tests add; docs/dependencies.md says what each is for.
# Where Debian ships a package's own CMake config, its imported target is used; pkg-config or a
# header search covers the rest.
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(meshoptimizer REQUIRED CONFIG)
# libepoxy ships only a .pc file; Bullet's BulletConfig.cmake sets variables but makes no target.
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# tweeny is header-only and its Debian package has no CMake config.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny INTERFACE)
target_include_directories(tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR}/tweeny)
if(PAWHAVEN_TESTS)
    find_package(GTest REQUIRED CONFIG)
    find_package(benchmark REQUIRED CONFIG)
endif()
