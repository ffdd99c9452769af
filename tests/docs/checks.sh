# shellcheck shell=bash
# Checks shared by the tests of the manual pages and completions; each ends the test with
# a reason when it fails.

# fail MESSAGE
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_same_lines WHAT EXPECTED ACTUAL: the two lists of lines are equal.
expect_same_lines() {
  [[ $2 == "$3" ]] && return 0
  echo "FAIL: $1 differ from the expected ones (< expected, > actual):" >&2
  diff <(echo "$2") <(echo "$3") >&2 || true
  exit 1
}
