# Sourced by run.sh and test.sh.
# The web engine's sandbox refuses to start as root.
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
