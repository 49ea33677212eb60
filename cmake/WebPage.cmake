# The browser build's page of a program: its script (WebAssembly inside),
# the bundled typeface and the look, in one file DIR/NAME.html.
#   tarvelon_web_page(<executable target> DIR NAME [PRERENDER])
# With PRERENDER the page also holds the window as a run of the program in a
# headless Chromium built it (ui/web/prerender.py), which the browser draws
# before the program has started.
function(tarvelon_web_page target dir name)
  cmake_parse_arguments(PARSE_ARGV 3 page "PRERENDER" "" "")
  target_link_options(${target} PRIVATE
    -lembind -sSINGLE_FILE=1 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=[callMain]"
    "--pre-js=${PROJECT_SOURCE_DIR}/ui/web/dom.js")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${dir}
    LINK_DEPENDS "${PROJECT_SOURCE_DIR}/ui/web/dom.js")
  # Debian's Python, which python3-fonttools installs into, whatever other
  # Python comes first on PATH.
  find_program(TARVELON_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(regular /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf)
  set(bold /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf)
  set(make_page ${TARVELON_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/ui/web/make_page.py
      --template ${PROJECT_SOURCE_DIR}/ui/web/page.html
      --script $<TARGET_FILE:${target}> --regular ${regular} --bold ${bold})
  set(steps COMMAND ${make_page} --out ${dir}/${name}.html)
  set(inputs)
  if(page_PRERENDER)
    find_program(TARVELON_CHROMIUM chromium REQUIRED)
    find_program(TARVELON_CHROMEDRIVER chromedriver REQUIRED)
    set(window ${CMAKE_CURRENT_BINARY_DIR}/${name}-window.html)
    # The page without the window first, run once to write the window.
    list(APPEND steps
      COMMAND ${TARVELON_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/ui/web/prerender.py
              --page ${dir}/${name}.html --out ${window}
              --chromium ${TARVELON_CHROMIUM} --chromedriver ${TARVELON_CHROMEDRIVER}
      COMMAND ${make_page} --prerender ${window} --out ${dir}/${name}.html)
    set(inputs ${PROJECT_SOURCE_DIR}/ui/web/prerender.py)
  endif()
  add_custom_command(
    OUTPUT ${dir}/${name}.html
    ${steps}
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/ui/web/make_page.py
            ${PROJECT_SOURCE_DIR}/ui/web/page.html ${regular} ${bold} ${inputs}
    COMMENT "Writing the page ${name}.html")
  add_custom_target(${target}_page ALL DEPENDS ${dir}/${name}.html)
endfunction()
