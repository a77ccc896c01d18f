# What the benchmarks of tools/ share, read with ". tools/lib/timing.sh":
# the clock they read and the median of the times they take.

# The time now in seconds, with its fraction.
now() { date +%s.%N; }

# The median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
