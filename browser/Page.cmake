# Links the game for the browser and lays out the page beside it in HALVES_WEB_OUT.
set(HALVES_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
# The two faces, where the native game finds them too (engine/platform/sdl/SdlFonts.h).
set(HALVES_WEB_FONT_FILES "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
    "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf" CACHE STRING
    "The reading face and the display face for the page")

set(web_dir "${PROJECT_SOURCE_DIR}/browser")

# The fonts shrink to the characters the game's sources can show (about 5 % of their size).
set(HALVES_WEB_PYTHON "/usr/bin/python3" CACHE FILEPATH "A Python with Debian's python3-fonttools")
set(web_fonts "${CMAKE_BINARY_DIR}/fonts")
file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/*/*.cpp
     ${PROJECT_SOURCE_DIR}/*/*.h)
list(FILTER game_sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/(build|tests|bench|tools|browser)/")
set(web_cut_fonts "")
set(web_font_names "")
set(web_font_embeds "")
set(web_font_preloads "")
foreach(font ${HALVES_WEB_FONT_FILES})
  get_filename_component(name "${font}" NAME)
  list(APPEND web_cut_fonts "${web_fonts}/${name}")
  string(APPEND web_font_names "\"${name}\",")
  list(APPEND web_font_embeds "SHELL:--embed-file ${font}@/check/full/${name}")
  # The engine opens each face where Debian keeps it.
  list(APPEND web_font_preloads "SHELL:--preload-file ${web_fonts}/${name}@${font}")
endforeach()
add_custom_command(OUTPUT ${web_cut_fonts}
                   COMMAND "${HALVES_WEB_PYTHON}" "${web_dir}/fonts.py" "${PROJECT_SOURCE_DIR}"
                           "${web_fonts}" "${CMAKE_BINARY_DIR}/characters.txt"
                           ${HALVES_WEB_FONT_FILES}
                   DEPENDS "${web_dir}/fonts.py" ${HALVES_WEB_FONT_FILES} ${game_sources}
                   VERBATIM)
add_custom_target(halves_web_fonts DEPENDS ${web_cut_fonts})

# Fails the build when a cut-down font would draw any pair of the game's characters otherwise.
add_executable(halves_fontcheck "${web_dir}/fontcheck.cpp")
target_link_libraries(halves_fontcheck PRIVATE PkgConfig::SDL2)
add_dependencies(halves_fontcheck halves_web_fonts)
target_link_options(halves_fontcheck PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
  "SHELL:--embed-file ${CMAKE_BINARY_DIR}/characters.txt@/check/characters.txt"
  ${web_font_embeds}
  "SHELL:--embed-file ${web_fonts}@/check/cut")
target_compile_definitions(halves_fontcheck PRIVATE "HALVES_FONT_NAMES=${web_font_names}")
set_property(TARGET halves_fontcheck APPEND PROPERTY LINK_DEPENDS ${web_cut_fonts})
set_target_properties(halves_fontcheck PROPERTIES SUFFIX ".js")
# Node 18 and later fetch files with a fetch() that takes no file paths; the file system is used.
add_custom_command(TARGET halves_fontcheck POST_BUILD
                   COMMAND node --no-experimental-fetch "$<TARGET_FILE:halves_fontcheck>" VERBATIM)
add_dependencies(halves halves_fontcheck)
set_target_properties(halves PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${HALVES_WEB_OUT}")
target_link_options(halves PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  # The page makes the WebGL context while the code downloads (index.html); SDL draws with
  # WebGL 1 alone, so no extension is turned on.
  -sGL_PREINITIALIZED_CONTEXT=1
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency
  # SDL2's audio code calls these two; CMake would mangle their dollar signs on the command line.
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-funcs.json"
  "SHELL:--pre-js ${web_dir}/glue.js"
  "SHELL:--post-js ${web_dir}/early.js"
  "SHELL:--js-library ${web_dir}/library.js"
  ${web_font_preloads})
set_property(TARGET halves APPEND PROPERTY LINK_DEPENDS "${web_dir}/glue.js" "${web_dir}/early.js"
             "${web_dir}/library.js"
             ${web_cut_fonts})
add_dependencies(halves halves_web_fonts)

foreach(file manifest.webmanifest sw.js)
  configure_file("${web_dir}/${file}" "${HALVES_WEB_OUT}/${file}" COPYONLY)
endforeach()
# The page learns the sizes of the files it downloads from the build.
add_custom_command(OUTPUT "${HALVES_WEB_OUT}/index.html"
                   COMMAND "${CMAKE_COMMAND}" "-DPAGE=${web_dir}/index.html" "-DOUT=${HALVES_WEB_OUT}"
                           -P "${web_dir}/PageSizes.cmake"
                   DEPENDS "${web_dir}/index.html" "${web_dir}/PageSizes.cmake" halves VERBATIM)
add_custom_target(halves_web_page ALL DEPENDS "${HALVES_WEB_OUT}/index.html")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT "${HALVES_WEB_OUT}/icon-192.png" "${HALVES_WEB_OUT}/icon-512.png"
                   COMMAND Python3::Interpreter "${web_dir}/icons.py" "${HALVES_WEB_OUT}"
                   DEPENDS "${web_dir}/icons.py" VERBATIM)
add_custom_target(halves_web_icons ALL DEPENDS "${HALVES_WEB_OUT}/icon-192.png")

# Code that runs once (drawing the pictures at start, building the scenes) is compiled for size,
# the frame's code for speed.
target_compile_options(halves_art PRIVATE -Oz)
file(GLOB web_cold_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scenes/*.cpp)
set_source_files_properties(${web_cold_sources} PROPERTIES COMPILE_OPTIONS -Oz)
