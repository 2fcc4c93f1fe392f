# Every library the project links, found once; targets carry the deps:: prefix where
# the package ships no usable CMake target of its own.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLiteCpp CONFIG REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(PostgreSQL REQUIRED)
# Boost.Beast and Asio (header-only) for the back end's event-driven HTTP door.
find_package(Boost 1.81 REQUIRED CONFIG)

# Bullet's own BulletConfig.cmake is broken on Debian; pkg-config is not.
pkg_check_modules(deps_bullet REQUIRED IMPORTED_TARGET bullet)
add_library(deps::bullet ALIAS PkgConfig::deps_bullet)
pkg_check_modules(deps_enet REQUIRED IMPORTED_TARGET libenet)
add_library(deps::enet ALIAS PkgConfig::deps_enet)
pkg_check_modules(deps_sodium REQUIRED IMPORTED_TARGET libsodium)
add_library(deps::sodium ALIAS PkgConfig::deps_sodium)
# The shared cpp-httplib is built with OpenSSL, zlib and brotli: its defines must come along.
pkg_check_modules(deps_httplib REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(deps::httplib ALIAS PkgConfig::deps_httplib)
pkg_check_modules(deps_pqxx REQUIRED IMPORTED_TARGET libpqxx)
add_library(deps::pqxx INTERFACE IMPORTED)
target_link_libraries(deps::pqxx INTERFACE PkgConfig::deps_pqxx PostgreSQL::PostgreSQL)

# Recast/Detour ship neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(deps::${lib} UNKNOWN IMPORTED)
  set_target_properties(deps::${lib} PROPERTIES
    IMPORTED_LOCATION ${RECAST_${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

if(FIRETEAM_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(FIRETEAM_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

# The window and its drawing (engine/window): SDL2, OpenGL through GLVND's libOpenGL (the same entry points for a
# GLX and an EGL context) and stb (fonts; tests decode pictures with it). Only programs that draw link them.
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
pkg_check_modules(deps_stb REQUIRED IMPORTED_TARGET stb)
add_library(deps::stb ALIAS PkgConfig::deps_stb)
