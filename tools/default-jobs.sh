#!/usr/bin/env bash
# Prints a parallel job count for the build: the number of cores, capped so that each job has
# about 2 GB of the memory that is available now (sanitizer compiles are the hungry ones).
cores=$(nproc 2>/dev/null || echo 2)
avail_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null)
jobs=$cores
if [ -n "$avail_kb" ]; then
  by_memory=$((avail_kb / (2 * 1024 * 1024)))
  [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
echo "$jobs"
