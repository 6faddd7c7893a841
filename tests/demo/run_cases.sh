#!/bin/sh
# Runs each case of the demo harness in a process of its own: each starts the application, whose
# process-wide services exist once per process. With --shard <i>/<n> it runs only every n-th case from
# the i-th (counting from 0), so that n runs share the cases. Further arguments go to the listing and to
# every case (a filter chooses the cases).
#   run_cases.sh <harness> [--shard <i>/<n>] [<gtest flags>…]
harness=$1
shift
shard=0
shards=1
if [ "$1" = "--shard" ]; then
  shard=${2%/*}
  shards=${2#*/}
  shift 2
fi
listed=$("$harness" --gtest_list_tests "$@") || exit 1
cases=$(printf '%s\n' "$listed" | sed 's/ *#.*//')
output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
suite=
index=0
for entry in $cases; do
  case $entry in
    *.) suite=$entry ;;
    *)
      if [ $((index % shards)) -eq "$shard" ]; then
        # LeakSanitizer's own tracer now and then crashes while it stops the threads at exit ("encountered
        # a fatal error", about one run in a hundred): that is no verdict on the case, which runs once more.
        "$harness" "$@" --gtest_filter="$suite$entry" </dev/null >"$output" 2>&1
        case_status=$?
        cat "$output"
        if [ $case_status -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$output"; then
          echo "run_cases.sh: LeakSanitizer failed, not the case: running $suite$entry again"
          "$harness" "$@" --gtest_filter="$suite$entry" </dev/null
          case_status=$?
        fi
        [ $case_status -eq 0 ] || status=1
      fi
      index=$((index + 1))
      ;;
  esac
done
exit $status
