# The browser build (emcmake): the libraries come from the prefix scripts/web builds from Debian's
# sources, as imported targets of the same names the desktop build finds on the system. Archives
# are linked by full path: emcc turns some -l names (-lSDL2_mixer) into port downloads.
if(NOT TAMBLOR_WEB_PREFIX OR NOT EXISTS "${TAMBLOR_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TAMBLOR_WEB_PREFIX must name the library prefix scripts/web builds")
endif()
set(P "${TAMBLOR_WEB_PREFIX}")

function(tamblor_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs "${P}/lib/${lib}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

# SDL2's own headers must come before the SDL 1 headers emcc adds to every compile.
tamblor_web_target(SDL2::SDL2 libSDL2.a)
target_include_directories(SDL2::SDL2 BEFORE INTERFACE "${P}/include/SDL2" "${P}/include")
tamblor_web_target(PkgConfig::SDL2X libSDL2_ttf.a libharfbuzz.a libfreetype.a libSDL2_image.a libpng16.a
  libSDL2_mixer.a libvorbisfile.a libvorbis.a libogg.a)
tamblor_web_target(box2d::box2d libbox2d.a)
tamblor_web_target(SQLite::SQLite3 libsqlite3.a)
tamblor_web_target(ZLIB::ZLIB libz.a)
foreach(header_only nlohmann_json::nlohmann_json spdlog::spdlog CLI11::CLI11 Fontconfig::Fontconfig Threads::Threads)
  add_library(${header_only} INTERFACE IMPORTED GLOBAL)
endforeach()
add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
# Debian's emscripten has no <coroutine> in its libc++: a shim of our own fills it.
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE "${CMAKE_SOURCE_DIR}/web/toolchain")

# The game throws and catches C++ exceptions; the browser build keeps them (JavaScript-based).
add_compile_options(-fexceptions -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
