# Sourced by end-to-end scripts that change asset files: a project tree of its own in which the game
# runs, so that the committed assets stay untouched for the tests running beside it.
#   make_project_copy <binary> <repository root>
# Sets PROJECT_COPY (CMakeLists.txt, build/<the binary's name>, assets/) and points BRINDLEWICK_BIN and
# REPO_ROOT at it: the asset search from build/ stops at the copy's CMakeLists.txt, and the copy is the
# working directory, so no file of the repository is found twice. The binary is the game's, or a tool's that
# runs from the repository root as the game does.
make_project_copy() {
  PROJECT_COPY="$XDG_RUNTIME_DIR/project-copy"
  mkdir -p "$PROJECT_COPY/build"
  touch "$PROJECT_COPY/CMakeLists.txt"
  BRINDLEWICK_BIN="$PROJECT_COPY/build/$(basename "$1")" REPO_ROOT="$PROJECT_COPY"
  cp "$1" "$BRINDLEWICK_BIN"
  cp -R "$2/assets" "$PROJECT_COPY/assets"
}
