# Sourced by the scripts that build the page. Debian's emscripten runs its JavaScript tools
# with the machine's node, which finds Debian's acorn (and emscripten's other node modules)
# only through NODE_PATH; the page is built with -sMINIFY_HTML=0 (web/CMakeLists.txt), since
# the HTML minifier that would run otherwise is missing from Debian's package.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Whether this machine can build the page and run its browser test.
web_tools_present() {
  command -v emcc >/dev/null && command -v chromium >/dev/null && [ -f /usr/include/stb/stb_truetype.h ]
}
