# What the browser edition's checks (make check-web) compare the page with,
# besides valmorada-headless: the runner with its text console drawn.
add_executable(console_reference tests/e2e/probes/console_reference.cpp)
valmorada_entry(console_reference)
target_link_libraries(console_reference PRIVATE valmorada_app valmorada_platform)
set_target_properties(console_reference PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
