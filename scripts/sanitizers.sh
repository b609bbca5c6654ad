# Sourced by test.sh (SANITIZE=1) and fuzz.sh: how the sanitizers report. Any
# report ends the process with an error, so a test or fuzz run that meets one fails.
sanitizers="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sanitizers"
# Debian's Qt WebEngine deletes objects of its own with the size of another type
# whenever a web view goes (new-delete-type-mismatch inside libQt6WebEngineCore).
# AddressSanitizer has no suppression by library for that report, so the check is
# off; our own code is held to it at compile time instead (-Werror=delete-non-virtual-dtor
# in the sanitized builds).
export ASAN_OPTIONS="suppressions=$sanitizers/asan.supp:print_suppressions=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1:new_delete_type_mismatch=0"
export LSAN_OPTIONS="suppressions=$sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
