# Sourced by the scripts that set the sanitizers' options (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS).
#   sanitizer_option_value VALUE   prints VALUE quoted for such an option, so that a path with a space, a comma
#                                  or a colon in it stays one value; fails when VALUE holds both kinds of quote
# The sanitizers end an unquoted value at any of " ,:" and take a value in single or double quotes whole.
sanitizer_option_value() {
  case $1 in
    *\'*\"* | *\"*\'*)
      echo "a sanitizer option cannot hold both kinds of quote: $1" >&2
      return 1 ;;
    *\'*) printf '"%s"' "$1" ;;
    *) printf "'%s'" "$1" ;;
  esac
}
