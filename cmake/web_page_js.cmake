# Writes SITE/page.js: SOURCE, then the sizes of the program and its packed
# files in SITE, for the page's loading bar (cmake -P, after the link).
file(SIZE ${SITE}/valmorada.wasm wasm)
file(SIZE ${SITE}/valmorada.data data)
configure_file(${SOURCE} ${SITE}/page.js COPYONLY)
file(APPEND ${SITE}/page.js "\n// Added by the build: the bytes of the program and its packed files.\nModule.loadSizes = {wasm: ${wasm}, data: ${data}};\n")
