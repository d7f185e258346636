# Sourced by the test scripts: starts a private Xvfb display and the environment of a Vulkan test.
#   start_xvfb_session   exports DISPLAY, XDG_RUNTIME_DIR, VK_DRIVER_FILES and the setting that turns on
#                        synchronization validation
#   clear_sync_validation_setting  leaves synchronization validation off, as the layer has it by default
#   stop_xvfb_session    ends Xvfb and removes the runtime folder
#   lavapipe_driver_file prints the driver file of Mesa's software driver, or fails saying that there is none

vulkanDataDir=/usr/share/vulkan

lavapipe_driver_file() {
  # Mesa 22 names the file after the machine (lvp_icd.x86_64.json), Mesa 25 and later have one lvp_icd.json.
  local candidate
  for candidate in "$vulkanDataDir/icd.d/lvp_icd.$(uname -m).json" "$vulkanDataDir/icd.d/lvp_icd.json"; do
    if [ -f "$candidate" ]; then
      echo "$candidate"
      return 0
    fi
  done
  echo "no lavapipe driver file (lvp_icd.$(uname -m).json or lvp_icd.json) in $vulkanDataDir/icd.d:" \
    "install mesa-vulkan-drivers" >&2
  return 1
}

clear_sync_validation_setting() {
  unset VK_LAYER_ENABLES VK_LAYER_VALIDATE_SYNC
}

# Layers since 2024 take "validate_sync" and warn that VK_LAYER_ENABLES is deprecated; older ones know only
# the latter. The layer's manifest lists the settings it takes.
export_sync_validation_setting() {
  local manifest="$vulkanDataDir/explicit_layer.d/VkLayer_khronos_validation.json"
  clear_sync_validation_setting
  if [ -f "$manifest" ] && grep -q '"validate_sync"' "$manifest"; then
    export VK_LAYER_VALIDATE_SYNC=1
  else
    export VK_LAYER_ENABLES=VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT
  fi
}

start_xvfb_session() {
  local driverFile
  driverFile=$(lavapipe_driver_file) || return 1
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
  export VK_DRIVER_FILES="$driverFile"
  export VK_ICD_FILENAMES="$VK_DRIVER_FILES"
  export_sync_validation_setting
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
