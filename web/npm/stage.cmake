# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the npm package in STAGE: the sources, the glue and the .wasm
# under their published names, the licence, and package.json with VERSION.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/dist)
file(READ ${SOURCE}/package.json manifest)
string(REPLACE "\"version\": \"0.0.0\"" "\"version\": \"${VERSION}\"" manifest "${manifest}")
file(WRITE ${STAGE}/package.json "${manifest}")
file(COPY ${SOURCE}/README.md DESTINATION ${STAGE})
file(COPY ${LICENSE} DESTINATION ${STAGE})
file(GLOB sources ${SOURCE}/src/*)
file(COPY ${sources} DESTINATION ${STAGE}/dist)
file(COPY_FILE ${GLUE} ${STAGE}/dist/glue.js)
file(COPY_FILE ${WASM} ${STAGE}/dist/quillvane.wasm)
