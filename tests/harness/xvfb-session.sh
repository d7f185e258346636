# Sourced by the test scripts: starts a private Xvfb display and the environment of a Vulkan test.
#   start_xvfb_session   exports DISPLAY, XDG_RUNTIME_DIR, VK_DRIVER_FILES, VK_LAYER_ENABLES
#   stop_xvfb_session    ends Xvfb and removes the runtime folder

start_xvfb_session() {
  XVFB_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/brindlewick-xvfb.XXXXXX")
  chmod 700 "$XVFB_RUNTIME_DIR"
  local displayFile="$XVFB_RUNTIME_DIR/display"
  # -displayfd lets Xvfb pick a free display number and tell us which one it took; -noreset keeps it
  # from resetting between two windows of one test, when a new connection could fail.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$displayFile" >"$XVFB_RUNTIME_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local tries=0
  while [ ! -s "$displayFile" ]; do
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ $tries -ge 100 ]; then
      echo "Xvfb did not start:" >&2
      cat "$XVFB_RUNTIME_DIR/xvfb.log" >&2
      return 1
    fi
    sleep 0.05
    tries=$((tries + 1))
  done
  export DISPLAY=":$(tr -d '[:space:]' < "$displayFile")"
  export XDG_RUNTIME_DIR="$XVFB_RUNTIME_DIR"
  export VK_DRIVER_FILES=/usr/share/vulkan/icd.d/lvp_icd.x86_64.json
  export VK_ICD_FILENAMES="$VK_DRIVER_FILES"
  export VK_LAYER_ENABLES=VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT
}

stop_xvfb_session() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  fi
  [ -n "${XVFB_RUNTIME_DIR:-}" ] && rm -rf "$XVFB_RUNTIME_DIR"
  XVFB_RUNTIME_DIR=
}
