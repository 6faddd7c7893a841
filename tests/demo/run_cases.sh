#!/bin/sh
# Runs each case of the demo harness in a process of its own: each starts the application, whose
# process-wide services exist once per process. Further arguments go to the listing and to every case (a
# filter chooses the cases).
#   run_cases.sh <harness> [<gtest flags>…]
harness=$1
shift
listed=$("$harness" --gtest_list_tests "$@") || exit 1
cases=$(printf '%s\n' "$listed" | sed 's/ *#.*//')
status=0
suite=
for entry in $cases; do
  case $entry in
    *.) suite=$entry ;;
    *) "$harness" "$@" --gtest_filter="$suite$entry" </dev/null || status=1 ;;
  esac
done
exit $status
