# The page: the game as tamblor.js + tamblor.wasm, its assets and Latin fonts as tamblor.data, the
# CJK faces cut down to the characters the game writes (fetched when a language needs them), and
# the shell files of web/ (page, manifest, icons, service worker). Everything lands in site/.
set(SITE "${CMAKE_BINARY_DIR}/site")

# Replays compare build ids: WebAssembly has no linker id, so a digest of the sources stands in.
set(DIGEST_HEADER "${CMAKE_BINARY_DIR}/generated/tamblor_source_digest.h")
file(GLOB_RECURSE ALL_SOURCES CONFIGURE_DEPENDS src/*.cpp src/*.h)
add_custom_command(OUTPUT "${DIGEST_HEADER}"
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DOUT=${DIGEST_HEADER} -P ${CMAKE_SOURCE_DIR}/cmake/SourceDigest.cmake
  DEPENDS ${ALL_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/SourceDigest.cmake VERBATIM)
add_custom_target(tamblor_source_digest DEPENDS "${DIGEST_HEADER}")
add_dependencies(tamblor_engine tamblor_source_digest)
target_include_directories(tamblor_engine PRIVATE "${CMAKE_BINARY_DIR}/generated")

# Fonts: Latin faces whole (they are small) in the data package; CJK faces subset, fetched later.
set(FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
file(GLOB_RECURSE TEXT_SOURCES CONFIGURE_DEPENDS assets/lang/*.json assets/sheets/*.csv assets/*.json src/*.cpp src/*.h)
set(FONT_STAMP "${FONT_DIR}/.stamp")
add_custom_command(OUTPUT "${FONT_STAMP}"
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py --root ${CMAKE_SOURCE_DIR} --out ${FONT_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch "${FONT_STAMP}"
  DEPENDS ${TEXT_SOURCES} ${CMAKE_SOURCE_DIR}/tools/web/subset_fonts.py VERBATIM)
add_custom_target(tamblor_fonts DEPENDS "${FONT_STAMP}")

file(WRITE "${CMAKE_BINARY_DIR}/library_funcs.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS assets/*)
add_executable(tamblor src/app/MainWeb.cpp)
add_dependencies(tamblor tamblor_fonts)
target_link_libraries(tamblor PRIVATE tamblor_game)
set_target_properties(tamblor PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${SITE}")
set_property(TARGET tamblor APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/tamblor-pre.js;${ASSET_FILES};${FONT_STAMP}")
target_link_options(tamblor PRIVATE
  -O2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  "-sEXPORTED_FUNCTIONS=['_main','_tamblor_page_hidden','_tamblor_page_shown','_tamblor_fonts_arrived']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS']"
  # SDL's audio code needs these; the SDL port of emcc would add them. Passed as a file: make
  # would mangle the $ of their names.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/tamblor-pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${FONT_DIR}/base@/fonts")

# The shell files beside the game.
file(GLOB SHELL_FILES CONFIGURE_DEPENDS web/*.html web/*.webmanifest web/*.css web/sw.js web/app.js web/icons/*)
add_custom_target(tamblor_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SITE}/fonts ${SITE}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${FONT_DIR}/cjk ${SITE}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/icons ${SITE}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/app.js
          ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${SITE}
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/stamp_site.py ${SITE}
  DEPENDS tamblor ${SHELL_FILES} ${CMAKE_SOURCE_DIR}/tools/web/stamp_site.py
  VERBATIM)
