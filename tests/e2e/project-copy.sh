# Sourced by end-to-end scripts that change asset files: a project tree of its own in which the game
# runs, so that the committed assets stay untouched for the tests running beside it.
#   make_project_copy <brindlewick binary> <repository root>
# Sets PROJECT_COPY (CMakeLists.txt, build/brindlewick, assets/) and points BRINDLEWICK_BIN and REPO_ROOT
# at it: the asset search from build/ stops at the copy's CMakeLists.txt, and the copy is the working
# directory, so no file of the repository is found twice.
make_project_copy() {
  PROJECT_COPY="$XDG_RUNTIME_DIR/project-copy"
  mkdir -p "$PROJECT_COPY/build"
  touch "$PROJECT_COPY/CMakeLists.txt"
  cp "$1" "$PROJECT_COPY/build/brindlewick"
  cp -R "$2/assets" "$PROJECT_COPY/assets"
  BRINDLEWICK_BIN="$PROJECT_COPY/build/brindlewick" REPO_ROOT="$PROJECT_COPY"
}
