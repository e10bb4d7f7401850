#!/usr/bin/env bash
# Times hakohige against the tools a teacher would otherwise use, on the peer
# kit's workbooks, and prints one table of medians, peak memory and ratios,
# then the goals with their verdicts. See bench/README.md.
#
# Usage: bench/compare.sh [options]
#   --kit DIR        the peer kit (default $HAKOHIGE_BENCH_KIT, else ../shared/bench
#                    beside the repository)
#   --workbooks DIR  use the workbooks already made there by the kit's make_workbooks.py
#                    instead of making them anew into a temporary folder
#   --build-dir DIR  Release build to use or make (default build-bench in the repository)
#   --no-build       use the build as it is
#   --no-install     install nothing; missing peers show as "not installed"
#   --budget S       seconds of timed runs per command (default 5; at least 3 runs)
#   --out FILE       also write the table there (Markdown)
#   --keep           keep the temporary folder (workbooks, outputs, screenshot)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../scripts/bootstrap.sh
source "$root/scripts/bootstrap.sh"

kit="${HAKOHIGE_BENCH_KIT:-$root/../shared/bench}"
books=""
build="$root/build-bench"
do_build=1
do_install=1
budget=5
out_file=""
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --kit) kit="$2"; shift 2 ;;
    --workbooks) books="$2"; shift 2 ;;
    --build-dir) build="$2"; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --no-install) do_install=0; shift ;;
    --budget) budget="$2"; shift 2 ;;
    --out) out_file="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "compare.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

fail() { echo "compare.sh: $*" >&2; exit 1; }

if [ ! -f "$kit/make_workbooks.py" ] || [ ! -d "$kit/peers" ]; then
  fail "the peer kit is not at $kit (make_workbooks.py and peers/ are needed).
Give its folder with --kit DIR or HAKOHIGE_BENCH_KIT=DIR."
fi
kit="$(cd "$kit" && pwd)"

# --- Packages --------------------------------------------------------------
# What the measurement itself needs; without these there is no table.
tools_packages=(hyperfine time unzip python3 xvfb xauth xdotool x11-utils imagemagick libbenchmark-dev)
# The peers, by package; a missing one only empties its rows.
peer_packages=(python3-openpyxl python3-pandas python3-matplotlib r-base-core r-cran-readxl gnumeric libreoffice-calc)
if [ "$do_install" = 1 ]; then
  hakohige_install_packages "${HAKOHIGE_PACKAGES[@]}" "${tools_packages[@]}" ||
    fail "could not install the packages the measurement needs"
  if ! hakohige_install_packages "${peer_packages[@]}"; then
    # One unavailable package fails the whole apt-get call; take the rest one by one.
    for pkg in "${peer_packages[@]}"; do hakohige_install_packages "$pkg" || echo "  (not installed: $pkg)"; done
  fi
fi
for tool in hyperfine /usr/bin/time unzip /usr/bin/python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install hyperfine time unzip python3)"
done

# --- Build -----------------------------------------------------------------
if [ "$do_build" = 1 ]; then
  hakohige_step "Building hakohige (Release) in $build"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHAKOHIGE_BUILD_TESTS=OFF >/dev/null
  targets=(hakohige)
  if cmake --build "$build" --target help | grep -q '^hakohige_stage_bench:'; then targets+=(hakohige_stage_bench); fi
  cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
fi
program="$build/app/hakohige"
[ -x "$program" ] || fail "no program at $program (build it, or leave out --no-build)"
stage_bench="$(find "$build" -name hakohige_stage_bench -type f -perm -u+x 2>/dev/null | head -n 1)"

# --- Workbooks -------------------------------------------------------------
work="$(mktemp -d "${TMPDIR:-/tmp}/hakohige-compare.XXXXXX")"
if [ "$keep" = 1 ]; then
  trap 'echo "kept $work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi
if [ -z "$books" ]; then
  books="$work/books"
  hakohige_step "Making the workbooks (big.xlsx takes a minute)"
  /usr/bin/python3 "$kit/make_workbooks.py" "$books" >/dev/null
fi
books="$(cd "$books" && pwd)"
for f in full.xlsx big.xlsx expected.tsv; do [ -f "$books/$f" ] || fail "no $f in $books"; done
mkdir -p "$work/out"
export LO_PROFILE="file://$work/lo-profile"  # soffice's own profile, made on its first (untimed) run
export XDG_RUNTIME_DIR="$work/runtime"        # Qt wants one; a private, empty one
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The same job before any timing: hakohige's five numbers must be the kit's.
hakohige_step "Checking hakohige's summary against the kit's expected.tsv"
for book in full big; do
  "$program" --summary --sheet データ１ --workbook "$books/$book.xlsx" >"$work/out/summary-$book.tsv"
  /usr/bin/python3 - "$work/out/summary-$book.tsv" "$books/expected.tsv" <<'EOF' || fail "hakohige's summary of $book.xlsx differs from expected.tsv"
import sys
def rows(path, skip_header):
    lines = open(path, encoding="utf-8").read().splitlines()[1 if skip_header else 0:]
    return {f[0]: (int(f[1]), [float(x) for x in f[2:7]]) for f in (l.split("\t") for l in lines if l.strip())}
got, want = rows(sys.argv[1], True), rows(sys.argv[2], False)
bad = [k for k in want if k not in got or got[k][0] != want[k][0]
       or any(abs(a - b) > 1e-9 * max(1, abs(b)) for a, b in zip(got[k][1], want[k][1]))]
if bad or got.keys() != want.keys():
    sys.exit(f"differs for {bad or sorted(set(got) ^ set(want))}")
EOF
done

# --- Timing ----------------------------------------------------------------
results="$work/results.tsv"  # job, tool, median s, peak KiB, note
: >"$results"
python=/usr/bin/python3
peers="$kit/peers"

have_python_module() { "$python" -c "import $1" 2>/dev/null; }
have_r_readxl() { command -v Rscript >/dev/null && Rscript -e 'suppressPackageStartupMessages(library(readxl))' >/dev/null 2>&1; }

# Every timed command first runs once under GNU time: its peak memory, and
# the length of a run, which sets how many rounds fit the budget. Then each
# command is timed by turns with hakohige's for the same job, in one
# hyperfine call: a ratio never compares times taken minutes apart, when the
# shared machine may have become busier (such ratios swung from 0.69 to 1.47).
pairs="$work/pairs.tsv"  # job A, tool A, job B, tool B, hyperfine JSON
: >"$pairs"
declare -A command_of first_of
pair_count=0

# measure JOB TOOL CMD...: the run under GNU time; remembers the command.
measure() {
  local job="$1" tool="$2"; shift 2
  local stats="$work/time.txt"
  printf '  %-22s %-28s ' "$job" "$tool"
  if ! /usr/bin/time -f '%e %M' -o "$stats" "$@" >/dev/null 2>"$work/stderr.txt"; then
    echo "failed"
    printf '%s\t%s\t\t\tfailed: %s\n' "$job" "$tool" "$(tail -c 200 "$work/stderr.txt" | tr '\n\t' '  ')" >>"$results"
    return 0
  fi
  local first peak
  read -r first peak < <(tail -n 1 "$stats")
  # hyperfine -N splits the command line itself, as a shell would: quote each word.
  local cmd="" arg q="'"
  for arg in "$@"; do cmd+="'${arg//$q/$q\\$q$q}' "; done
  command_of["$job|$tool"]="$cmd"
  first_of["$job|$tool"]="$first"
  printf '%6.1f MiB\n' "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
  printf '%s\t%s\t\t%s\tinterleaved\n' "$job" "$tool" "$peak" >>"$results"
}

# interleave JOB_A TOOL_A JOB_B TOOL_B [goal]: one hyperfine call that runs
# the two commands by turns, A B A B ..., one run each per round: a first
# round that is not counted, then as many as fit the budget (3 to 40). A
# pair that a goal is judged on gets four times the budget and 30 to 200
# rounds, enough for the interval of its ratio to say more than its median.
interleave() {
  local a="$1|$2" b="$3|$4" least=3 most=40 seconds="$budget"
  [ -n "${command_of[$a]:-}" ] && [ -n "${command_of[$b]:-}" ] || return 0
  [ "${5:-}" = goal ] && least=30 most=200 seconds=$((budget * 4))
  local rounds json="$work/pair-$((++pair_count)).json"
  rounds=$(awk -v b="$seconds" -v s="${first_of[$a]}" -v t="${first_of[$b]}" -v lo="$least" -v hi="$most" \
    'BEGIN { n = (s + t > 0) ? int(b / (s + t)) : hi; if (n < lo) n = lo; if (n > hi) n = hi; print n + 1 }')
  local label="$2 ⇄ $4"
  [ "$1" = "$3" ] || label="$2 ($1) ⇄ $4 ($3)"
  printf '  %-51s %2d rounds\n' "$label" "$((rounds - 1))"
  if ! hyperfine -N --style none --runs 1 -P round 1 "$rounds" --export-json "$json" -- \
      "${command_of[$a]}" "${command_of[$b]}" >/dev/null 2>"$work/stderr.txt"; then
    echo "    failed under hyperfine: $(tail -c 200 "$work/stderr.txt" | tr '\n\t' '  ')"
    return 0
  fi
  printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$json" >>"$pairs"
}

# peer JOB TOOL CMD...: measure, then time by turns with hakohige's $ours;
# goal_peer for a peer that a goal is judged against.
peer() {
  measure "$@"
  interleave "$1" "$ours" "$1" "$2"
}
goal_peer() {
  measure "$@"
  interleave "$1" "$ours" "$1" "$2" goal
}

absent() {
  printf '  %-22s %-28s not installed\n' "$1" "$2"
  printf '%s\t%s\t\t\tnot installed\n' "$1" "$2" >>"$results"
}

hakohige_step "Timing (each command by turns with hakohige's in one hyperfine call; peak memory from GNU time)"
ours="hakohige --summary"
for book in full big; do
  job="summary $book.xlsx"
  measure "$job" "$ours" "$program" --summary --sheet データ１ --workbook "$books/$book.xlsx"
  if have_python_module openpyxl; then
    if [ "$book" = full ]; then
      goal_peer "$job" "openpyxl" "$python" "$peers/py_openpyxl.py" --no-plot "$books/$book.xlsx"
    else
      peer "$job" "openpyxl" "$python" "$peers/py_openpyxl.py" --no-plot "$books/$book.xlsx"
    fi
  else absent "$job" "openpyxl"; fi
  if have_python_module pandas; then
    peer "$job" "pandas" "$python" "$peers/py_pandas.py" --no-plot "$books/$book.xlsx"
  else absent "$job" "pandas"; fi
  if have_r_readxl; then
    peer "$job" "R readxl" Rscript "$peers/r_readxl.R" --no-plot "$books/$book.xlsx"
  else absent "$job" "R readxl"; fi
  if command -v soffice >/dev/null; then
    peer "$job" "LibreOffice headless → CSV" sh "$peers/lo_csv.sh" "$books/$book.xlsx"
  else absent "$job" "LibreOffice headless → CSV"; fi
  if command -v ssconvert >/dev/null; then
    peer "$job" "gnumeric ssconvert → CSV" sh "$peers/gnumeric_csv.sh" "$books/$book.xlsx"
  else absent "$job" "gnumeric ssconvert → CSV"; fi
done
interleave "summary big.xlsx" "$ours" "summary full.xlsx" "$ours" goal
goal_peer "summary full.xlsx" "unzip -p (sheet part only)" unzip -p "$books/full.xlsx" xl/worksheets/sheet1.xml
# The kit's floor as a whole process: start, libzip's inflate and a bare
# expat parse to row 501, against --summary --json.
if cc -O2 "$kit/floor.c" -lzip -lexpat -o "$work/floor" 2>"$work/stderr.txt"; then
  job="summary --json full.xlsx"
  ours="hakohige --summary --json"
  measure "$job" "$ours" "$program" --summary --json --sheet データ１ --workbook "$books/full.xlsx"
  goal_peer "$job" "floor.c: start, inflate, expat to row 501" "$work/floor" "$books/full.xlsx" xl/worksheets/sheet1.xml 501
  ours="hakohige --summary"
fi
# A sheet 10,000 columns wide: what lies right of the window costs.
"$python" "$root/bench/workbooks/make_wide.py" "$books/wide.xlsx"
measure "summary wide.xlsx" "$ours" "$program" --summary --sheet データ１ --workbook "$books/wide.xlsx"
interleave "summary wide.xlsx" "$ours" "summary full.xlsx" "$ours" goal
# The same data sheet as .ods, by turns with the .xlsx.
if command -v soffice >/dev/null && [ ! -f "$books/full.ods" ]; then
  soffice --headless --convert-to ods --outdir "$books" "$books/full.xlsx" >/dev/null 2>&1 || true
fi
if [ -f "$books/full.ods" ]; then
  measure "summary full.ods" "$ours" "$program" --summary --sheet データ１ --workbook "$books/full.ods"
  interleave "summary full.ods" "$ours" "summary full.xlsx" "$ours" goal
fi
# The kit's in-process floor: inflating and tokenizing the sheet part, no process start.
"$python" "$kit/floor.py" "$books" >"$work/floor.txt" 2>&1 || true
awk -F'\t' '$1 == "full-expat" { printf "summary full.xlsx\tfloor: inflate + expat in-process\t%.6f\t\tfloor.py, median of %s\n", $2 / 1e3, $5 }
             $1 == "big-501-expat" { printf "summary big.xlsx\tfloor: inflate + expat in-process\t%.6f\t\tfloor.py, rows 1..501, median of %s\n", $2 / 1e3, $5 }' \
  "$work/floor.txt" >>"$results"

job="box-plot PNG full.xlsx"
ours="hakohige --export"
measure "$job" "$ours" "$program" --export "$work/out/hakohige.png" --sheet データ１ --workbook "$books/full.xlsx"
if have_python_module openpyxl && have_python_module matplotlib; then
  peer "$job" "openpyxl + matplotlib" "$python" "$peers/py_openpyxl.py" "$books/full.xlsx" "$work/out/openpyxl.png"
else absent "$job" "openpyxl + matplotlib"; fi
if have_python_module pandas && have_python_module matplotlib; then
  peer "$job" "pandas + matplotlib" "$python" "$peers/py_pandas.py" "$books/full.xlsx" "$work/out/pandas.png"
else absent "$job" "pandas + matplotlib"; fi
if have_r_readxl; then
  peer "$job" "R readxl + bxp" Rscript "$peers/r_readxl.R" "$books/full.xlsx" "$work/out/r.png"
else absent "$job" "R readxl + bxp"; fi

# --- The window ------------------------------------------------------------
# Under Xvfb without a window manager the window stands at the top-left, 15
# twips a pixel, so the form's places of the controls are where to click.
window_runs=10
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  hakohige_step "The window under Xvfb: launch until mapped (${window_runs} launches), then ①②③ and its peak memory"
  xvfb-run -a -s "-screen 0 1400x760x24" bash -c '
    program=$1 book=$2 runs=$3 out=$4
    mapped() { xdotool search --onlyvisible --name "データの分析" >/dev/null 2>&1; }
    for _ in $(seq "$runs"); do
      start=$(date +%s%N)
      "$program" --workbook "$book" & pid=$!
      until mapped; do kill -0 $pid 2>/dev/null || { echo "exited" >>"$out/launch.txt"; break; }; done
      echo $(( ($(date +%s%N) - start) / 1000 )) >>"$out/launch.txt"
      kill $pid; wait $pid 2>/dev/null || true
      while mapped; do :; done
    done
    "$program" --workbook "$book" & pid=$!
    until mapped; do sleep 0.01; done
    sleep 0.5
    click() { xdotool mousemove "$1" "$2" click 1; sleep 0.5; }
    click 128 136   # the option button データ１
    click 132 100   # ① Command2 (360, 1200, 3255, 615)
    click 132 260   # ② Command3 (360, 3600, 3255, 615)
    click 132 372   # ③ Command4 (360, 5280, 3255, 615)
    sleep 0.5
    grep VmHWM /proc/$pid/status | tr -s " " | cut -d" " -f2 >"$out/window-hwm.txt"
    import -window root "$out/window.png" 2>/dev/null || true
    kill $pid; wait $pid 2>/dev/null || true
  ' _ "$program" "$books/full.xlsx" "$window_runs" "$work/out" || echo "  (the window run failed)"
  if grep -q exited "$work/out/launch.txt" 2>/dev/null; then
    printf 'window\tlaunch until mapped\t\t\tfailed: the program exited\n' >>"$results"
  elif [ -s "$work/out/launch.txt" ]; then
    median=$(sort -n "$work/out/launch.txt" | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.6f", m / 1e6 }')
    printf 'window\tlaunch until mapped\t%s\t\t%d launches\n' "$median" "$window_runs" >>"$results"
    printf '  %-22s %-28s %8.4f s\n' "window" "launch until mapped" "$median"
  fi
  if [ -s "$work/out/window-hwm.txt" ]; then
    printf 'window\tafter ①②③\t\t%s\tVmHWM\n' "$(cat "$work/out/window-hwm.txt")" >>"$results"
    printf '  %-22s %-28s %6.1f MiB\n' "window" "after ①②③" "$(awk '{ print $1 / 1024 }' "$work/out/window-hwm.txt")"
  fi
else
  printf 'window\tlaunch until mapped\t\t\tnot measured: needs xvfb-run and xdotool\n' >>"$results"
fi

# --- Stages in-process -----------------------------------------------------
if [ -n "$stage_bench" ]; then
  hakohige_step "Stage benchmarks (in-process, on the kit's workbooks)"
  HAKOHIGE_BENCH_WORKBOOKS="$books" QT_QPA_PLATFORM=offscreen "$stage_bench" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/stages.json" --benchmark_out_format=json >/dev/null 2>"$work/stages.err" ||
    echo "  (the stage benchmarks failed: $(tail -n 3 "$work/stages.err"))"
  if [ -s "$work/stages.json" ]; then
    "$python" - "$work/stages.json" >>"$results" <<'EOF'
import json, sys
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        print(f"stage (in-process)\t{b['run_name']}\t{b['real_time'] * scale[b['time_unit']]:.9f}\t\tmedian of 5")
EOF
  fi
else
  printf 'stage (in-process)\t(not built)\t\t\tbench/stages is not in the build\n' >>"$results"
fi

# --- Table -----------------------------------------------------------------
revision="$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
git -C "$root" diff --quiet HEAD -- src app 2>/dev/null || revision+=" with local changes"
machine="$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores, $(free -g | awk '/^Mem:/ { print $2 }') GiB; $(. /etc/os-release && echo "$PRETTY_NAME")"
"$python" - "$results" "$pairs" "$machine" "$out_file" "$revision" <<'EOF'
import json
import random
import statistics
import sys
from datetime import date

path, pairs_path, machine, out_file, revision = sys.argv[1:6]
rows = []
for line in open(path, encoding="utf-8"):
    job, tool, median, peak, note = (line.rstrip("\n").split("\t") + [""] * 5)[:5]
    rows.append((job, tool, float(median) if median else None, int(peak) / 1024 if peak else None, note))

# The interleaved calls: the times of A and of B in each, its first round left out.
pairs = {}  # (key A, key B) -> (times of A, times of B)
for line in open(pairs_path, encoding="utf-8"):
    job_a, tool_a, job_b, tool_b, json_path = line.rstrip("\n").split("\t")
    a, b = [], []
    for i, result in enumerate(json.load(open(json_path))["results"]):
        if result["parameters"]["round"] != "1":
            (a if i % 2 == 0 else b).extend(result["times"])
    pairs[((job_a, tool_a), (job_b, tool_b))] = (a, b)

def pair_times(key_a, key_b):
    if (key_a, key_b) in pairs:
        return pairs[(key_a, key_b)]
    if (key_b, key_a) in pairs:
        b, a = pairs[(key_b, key_a)]
        return a, b
    return None

def pair_ratio(key_a, key_b):
    """The median of A over that of B, from the call that timed them by turns."""
    times = pair_times(key_a, key_b)
    if not times or not times[0] or not times[1]:
        return None
    a, b = times
    return statistics.median(a) / statistics.median(b)

def bootstrap(rounds, statistic, resamples=2000):
    """The 95 % percentile interval of `statistic` over resampled rounds
    (seeded, so that one table always shows the same interval)."""
    rng = random.Random(28)
    values = sorted(statistic([rounds[rng.randrange(len(rounds))] for _ in rounds]) for _ in range(resamples))
    return values[int(0.025 * resamples)], values[int(0.975 * resamples) - 1]

def ratio_interval(key_a, key_b):
    """The interval of the ratio of medians, A's and B's runs of one round
    kept together: the load of the shared machine moves both."""
    times = pair_times(key_a, key_b)
    if not times or len(times[0]) < 3 or len(times[0]) != len(times[1]):
        return None
    rounds = list(zip(*times))
    return bootstrap(rounds, lambda r: statistics.median(x for x, _ in r) / statistics.median(y for _, y in r))

def median_interval(key):
    runs = times_of(key)
    return bootstrap(runs, statistics.median) if len(runs) >= 3 else None

def times_of(key):
    return [t for (a, b), (ta, tb) in pairs.items() for k, ts in ((a, ta), (b, tb)) if k == key for t in ts]

ours = {"summary full.xlsx": "hakohige --summary", "summary big.xlsx": "hakohige --summary",
        "summary --json full.xlsx": "hakohige --summary --json", "summary full.ods": "hakohige --summary",
        "summary wide.xlsx": "hakohige --summary",
        "box-plot PNG full.xlsx": "hakohige --export"}
t, mem, shown = {}, {}, []
for job, tool, m, p, note in rows:
    if note == "interleaved":
        runs = times_of((job, tool))
        m = statistics.median(runs) if runs else None
        calls = sum(1 for a, b in pairs if (job, tool) in (a, b))
        note = f"median of {len(runs)} runs in {calls} interleaved call{'s' if calls != 1 else ''}" if runs else "not timed"
    t[(job, tool)], mem[(job, tool)] = m, p
    shown.append((job, tool, m, p, note))

def seconds(v):
    if v is None: return ""
    if v < 1e-3: return f"{v * 1e6:.3g} µs"
    return f"{v * 1e3:.3g} ms" if v < 1 else f"{v:.3g} s"

# Each row's time against hakohige's for the same job: from the call that
# timed both by turns, else (the in-process floor) against hakohige's median.
lines = [f"Measured {date.today().isoformat()} at {revision} on {machine}.", "",
         "| job | tool | median | peak memory | × hakohige | note |", "|---|---|---|---|---|---|"]
for job, tool, m, p, note in shown:
    ratio = ""
    base = (job, ours.get(job))
    if m is not None and base[1] and tool != base[1]:
        r = pair_ratio((job, tool), base)
        if r is None and t.get(base):
            r = m / t[base]
        if r is not None:
            ratio = f"{r:.0f}" if r >= 10 else f"{r:.1f}" if r >= 1 else f"{r:.2f}"
    lines.append(f"| {job} | {tool} | {seconds(m)} | {'' if p is None else f'{p:.1f} MiB'} | {ratio} | {note} |")

def goal(text, value, limit, unit="", shown=None, interval=None):
    """A verdict; with an interval, "inconclusive" while it holds the limit."""
    if value is None:
        return f"| {text} | not measured | {limit:g}{unit} | — |"
    shown = shown or f"{value:.3g}{unit}"
    if interval is None:
        return f"| {text} | {shown} | {limit:g}{unit} | {'met' if value <= limit else 'NOT met'} |"
    lo, hi = interval
    verdict = "met" if hi <= limit else "NOT met" if lo > limit else "inconclusive"
    return f"| {text} | {shown} (95 % {lo:.3g}–{hi:.3g}{unit}) | {limit:g}{unit} | {verdict} |"

def ratio_goal(text, key_a, key_b, limit, inverse=False):
    r, i = pair_ratio(key_a, key_b), ratio_interval(key_a, key_b)
    if inverse and r is not None:
        r, i = 1 / r, None if i is None else (1 / i[1], 1 / i[0])
    return goal(text, r, limit, interval=i)

def stage_goal(text, name):
    v = stage(name)
    return goal(text, None if v is None else v * 1e3, 20, " ms", seconds(v))

def ours_over(job, tool):
    r = pair_ratio((job, tool), (job, ours[job]))
    return None if r is None else 1 / r

def stage(name):
    return t.get(("stage (in-process)", name))

lines += ["", "| goal | measured | limit | verdict |", "|---|---|---|---|",
    ratio_goal("--summary full.xlsx ÷ openpyxl", ("summary full.xlsx", "openpyxl"),
               ("summary full.xlsx", ours["summary full.xlsx"]), 0.1, inverse=True),
    ratio_goal("--summary full.xlsx ÷ unzip -p of the sheet", ("summary full.xlsx", "unzip -p (sheet part only)"),
               ("summary full.xlsx", ours["summary full.xlsx"]), 3, inverse=True),
    ratio_goal("--summary big.xlsx ÷ --summary full.xlsx", ("summary big.xlsx", "hakohige --summary"),
               ("summary full.xlsx", "hakohige --summary"), 1.3),
    ratio_goal("--summary --json full.xlsx ÷ floor.c", ("summary --json full.xlsx", "hakohige --summary --json"),
               ("summary --json full.xlsx", "floor.c: start, inflate, expat to row 501"), 1.3),
    ratio_goal("--summary full.ods ÷ --summary full.xlsx", ("summary full.ods", "hakohige --summary"),
               ("summary full.xlsx", "hakohige --summary"), 1.5),
    goal("--summary of a sheet 10,000 columns wide", t.get(("summary wide.xlsx", "hakohige --summary")), 0.2, " s",
         interval=median_interval(("summary wide.xlsx", "hakohige --summary"))),
    goal("--export PNG ÷ openpyxl + matplotlib", ours_over("box-plot PNG full.xlsx", "openpyxl + matplotlib"), 1 / 8),
    goal("peak memory of --summary (full.xlsx)", mem.get(("summary full.xlsx", "hakohige --summary")), 40, " MiB"),
    goal("peak memory of --summary (big.xlsx)", mem.get(("summary big.xlsx", "hakohige --summary")), 40, " MiB"),
    goal("peak memory of the window after ①②③", mem.get(("window", "after ①②③")), 120, " MiB"),
    stage_goal("① import of full.xlsx, in-process", "stage1_import/full"),
    stage_goal("② summary table, in-process", "stage2_summary_table"),
    stage_goal("③ axis and box plot, in-process", "stage3_axis_and_box_plot"),
    goal("window mapped after launch", t.get(("window", "launch until mapped")), 0.5, " s")]
text = "\n".join(lines) + "\n"
print()
print(text)
if out_file:
    open(out_file, "w", encoding="utf-8").write(text)
EOF
