#!/usr/bin/env python3
"""Turns the raw results of bench/run.sh into RESULTS.md and the plot.

usage: report.py RESULTS_DIR RESULTS.md PLOT.png
"""
import json
import math
import random
import statistics
import sys
from pathlib import Path

FRAME_MS = 1000 / 60

out_dir, md_path, png_path = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
machine = json.loads((out_dir / "machine.json").read_text())


def load_runs(name):
    path = out_dir / f"{name}.jsonl"
    if not path.exists():
        return []
    return [json.loads(line) for line in path.read_text().splitlines() if line]


ours, base, plain = load_runs("ours"), load_runs("baseline"), load_runs("plain")
# The start-up times are taken over the window runs and the starts alone
# (each set alternating in itself, so zip pairs a start with its neighbour);
# peak memory only over the window runs, which take the inputs.
starts_ours, starts_base = ours + load_runs("start-ours"), base + load_runs("start-baseline")
starts_plain = plain + load_runs("start-plain") if plain else []


def med(values):
    return statistics.median(values)


def span(values, digits=1, unit=""):
    return f"{med(values):.{digits}f}{unit} ({min(values):.{digits}f}–{max(values):.{digits}f})"


def mark(ok):
    return "met" if ok else "**missed**"


lines = []
w = lines.append
w("# Benchmarks")
w("")
w("Written by `bash bench/run.sh` from the raw results in `build-bench/bench-results/`; "
  "every figure below comes from that run.")
w("")
w("## Machine and run")
w("")
w(f"- Date: {machine['date']}; commit {machine['commit']}")
w(f"- CPU: {machine['cpu']}, {machine['cpus']} logical CPUs, {machine['memory']} memory; "
  f"Linux {machine['kernel']}")
w(f"- Qt {machine['qt']} (Debian), style \"Windows\"; Xvfb {machine['xvfb']} at 1280×1024×24, 96 dpi, "
  "a display of its own")
loads = [r["load"] for r in ours + base]
w(f"- Machine load (1-minute load average) during the window runs: {min(loads):.2f} to {max(loads):.2f}; "
  f"at the end {machine['load_end']}. Other developers' builds ran on the same machine, which is why "
  "runs alternate and ratios are paired.")
w(f"- {machine['runs']} runs of each program, alternating (ours, baseline, baseline, ours, …); "
  f"{machine['rounds']} rounds of each input per run; then {machine.get('starts', 0)} starts of each "
  "alone (no inputs), alternating too; micro benchmarks "
  f"{machine['repetitions']} repetitions.")
w("")
w("## Method")
w("")
w("- `bench/xmeasure` (C, Xlib with DAMAGE and XTEST) creates a DAMAGE object on the root window "
  "(raw rectangles) before it forks and execs the program, so no drawing can slip past; it counts damage "
  "that touches the program's first mapped top-level window. Times are CLOCK_MONOTONIC from just before "
  "fork: *mapped* is the MapNotify of the window, *first drawing* the first damage in it, *settled* the last "
  "damage before 500 ms without any. Peak memory is VmHWM from /proc/PID/status, read after all inputs, "
  "just before the program is sent SIGTERM.")
w("- Input to pixels: after 100 ms without drawing, xmeasure injects the input with XTEST (button press "
  "and release at a window point, or a key press and release) and times until the next damage in the "
  "window (*next*) and until 100 ms pass without damage (*settled*, the last damage). Clicks on `Button1`; "
  "keys `a`/`BackSpace` in turn in `Edit1` (each one an `Edit1Change`); `Right`/`Left` in turn on the "
  "slider; `Down`/`Up` in turn in the colour list. Each focus is set by an untimed click first; the "
  "pointer is moved before each timed click, untimed.")
w("- The baseline, `bench/baseline`, is a bare Qt 6 Widgets program built by the same CMake: the same "
  "23 widgets made in code at the same places, style \"Windows\", the same fonts (the MS Sans Serif "
  "bitmap face at 8 points, Liberation Sans otherwise), and one handler: `Button1` sets `Label1`'s text. "
  "Its other controls answer input with their own drawing only; it loads no icon and no window definition.")
w("- The plain Qt window, `plain` (built from the same source with `BENCH_DEFAULT_FONTS` and "
  "`BENCH_DEFAULT_STYLE`), is that window in Qt's default fonts and style: the same widgets at the same "
  "places and colours, no font set on any of them and no bitmap face registered. It is started in the "
  "same alternation (ours, baseline, plain, then plain, baseline, ours) and timed to its drawing settled, "
  "without inputs.")
w("- Micro benchmarks: Google Benchmark (Debian's libbenchmark, which is built without optimisation "
  "flags of its own; the timed code is ours, built as the program ships, -O2). `core/…` runs on the fake platform of the "
  "tests (no toolkit, text measured by a fixed rule); `qt/…` on the Qt backend with Qt's offscreen "
  "platform, where *paint* means that the posted updates are processed, so the window is painted into "
  "its backing store. Each handler is timed after a set-up that undoes its effect, so each run really "
  "changes `Label1` and makes it measure itself again.")
w("")

# --- start-up -----------------------------------------------------------------
w("## Start-up and memory (ours beside the baseline)")
w("")
w(f"Median (min–max); *paired ratio* is ours/baseline of each alternating pair, median (min–max). "
  f"Times over the window runs and the starts alone ({len(starts_ours)} pairs), memory over the "
  f"window runs ({len(ours)} pairs).")
w("")
w("| Figure | Tarvelon | Baseline | Ratio of medians | Paired ratio | Goal |")
w("|---|---|---|---|---|---|")


def startup_row(label, get, unit, goal_ratio=None, digits=1, other=None, mine=None):
    other = starts_base if other is None else other
    mine = starts_ours if mine is None else mine
    pairs = list(zip(mine, other))
    a = [get(r) for r in mine]
    b = [get(r) for r in other]
    ratios = [get(x) / get(y) for x, y in pairs if get(y)]
    ratio = med(a) / med(b) if med(b) else float("nan")
    goal = ""
    if goal_ratio:
        goal = f"≤ {goal_ratio:.2f}×: {mark(med(ratios) <= goal_ratio)}"
    w(f"| {label} | {span(a, digits, unit)} | {span(b, digits, unit)} | {ratio:.3f} | "
      f"{med(ratios):.3f} ({min(ratios):.3f}–{max(ratios):.3f}) | {goal} |")
    return a, b, ratios


startup_row("Window mapped", lambda r: r["map_ms"], " ms")
first = startup_row("First drawing", lambda r: r["first_ms"], " ms", 1.00)
settled = startup_row("Drawing settled", lambda r: r["settled_ms"], " ms", 1.00)
gap_ours = [r["settled_ms"] - r["first_ms"] for r in starts_ours]
gap_base = [r["settled_ms"] - r["first_ms"] for r in starts_base]
w(f"| Settled − first | {span(gap_ours, 2, ' ms')} | {span(gap_base, 2, ' ms')} | | | "
  f"≤ 5 ms every run: {mark(max(gap_ours) <= 5)} |")
w(f"| Damage events until settled | {span([r['startup_damage_events'] for r in starts_ours], 0)} | "
  f"{span([r['startup_damage_events'] for r in starts_base], 0)} | | | |")
hwm = startup_row("Peak resident memory (VmHWM)", lambda r: r["vmhwm_kb"] / 1024, " MiB", 1.00,
                  other=base, mine=ours)
startup_row("Resident memory after start-up", lambda r: r["rss_after_startup_kb"] / 1024, " MiB")
w("")
plain_first = plain_settled = None
if plain:
    w("Beside the plain Qt window (Qt's default fonts and style), from the same runs; the plain window "
      "takes no inputs, so its peak memory is not compared.")
    w("")
    w("| Figure | Tarvelon | Plain Qt window | Ratio of medians | Paired ratio | Goal |")
    w("|---|---|---|---|---|---|")
    startup_row("Window mapped", lambda r: r["map_ms"], " ms", other=starts_plain)
    plain_first = startup_row("First drawing", lambda r: r["first_ms"], " ms", 1.10, other=starts_plain)
    plain_settled = startup_row("Drawing settled", lambda r: r["settled_ms"], " ms", 1.10,
                                other=starts_plain)
    startup_row("Resident memory after start-up", lambda r: r["rss_after_startup_kb"] / 1024, " MiB",
                other=starts_plain)
    w("")

# --- input --------------------------------------------------------------------
ir_o = [int(x) for x in (out_dir / "instructions.ours").read_text().split()]
ir_b = [int(x) for x in (out_dir / "instructions.baseline").read_text().split()]
ir_p = ([int(x) for x in (out_dir / "instructions.plain").read_text().split()]
        if (out_dir / "instructions.plain").exists() else [])
w(f"Instructions from exec until the drawing settled (callgrind, {len(ir_o)} runs each, alternating; "
  "the machine's load does not change them): Tarvelon "
  f"{med(ir_o) / 1e6:.1f} M ({min(ir_o) / 1e6:.1f}–{max(ir_o) / 1e6:.1f}), baseline "
  f"{med(ir_b) / 1e6:.1f} M ({min(ir_b) / 1e6:.1f}–{max(ir_b) / 1e6:.1f}), ratio "
  f"{med(ir_o) / med(ir_b):.3f}" + (
      f"; the plain Qt window {med(ir_p) / 1e6:.1f} M ({min(ir_p) / 1e6:.1f}–{max(ir_p) / 1e6:.1f}), "
      f"ratio {med(ir_o) / med(ir_p):.3f}" if ir_p else "") + ".")
w("")

w("## Input to pixels")
w("")


def input_table(ours, base, who="Tarvelon"):
    """The input-to-pixels table of two sets of runs; True if every goal is met."""
    w("All rounds of all runs pooled: median (min–max) in ms; *every round* counts rounds within one "
      "60 Hz frame (16.7 ms).")
    w("")
    w(f"| Input | {who} next drawing | Baseline next drawing | Ratio of medians | {who} settled | "
      "Baseline settled | Every round ≤ 16.7 ms | Median ≤ 1.5× |")
    w("|---|---|---|---|---|---|---|---|")
    all_ok = True
    for name, label in [("click_button1", "Click on `Button1`"), ("key_edit1", "Key in `Edit1`"),
                        ("right_slider", "Right/Left on the slider"),
                        ("combo_keyboard", "Down/Up in the colour list")]:
        def pooled(runs, key):
            return [v for r in runs for v in r["inputs"][name][key] if v >= 0]

        missed_o = sum(r["inputs"][name]["missed"] for r in ours)
        missed_b = sum(r["inputs"][name]["missed"] for r in base)
        a, b = pooled(ours, "next_ms"), pooled(base, "next_ms")
        sa, sb = pooled(ours, "settle_ms"), pooled(base, "settle_ms")
        within = sum(1 for v in a if v <= FRAME_MS)
        ratio = med(a) / med(b)
        ok = within == len(a) and missed_o == 0 and ratio <= 1.5
        all_ok = all_ok and ok
        missed = f" ({missed_o} without drawing)" if missed_o else ""
        missed_base = f" ({missed_b} without drawing)" if missed_b else ""
        w(f"| {label} | {span(a, 2)}{missed} | {span(b, 2)}{missed_base} | {ratio:.2f} | "
          f"{span(sa, 2)} | {span(sb, 2)} | {within}/{len(a) + missed_o}: "
          f"{mark(within == len(a) and missed_o == 0)} | {mark(ratio <= 1.5)} |")
    w("")
    return all_ok


input_ok = input_table(ours, base)


# --- micro --------------------------------------------------------------------
def load_bench(name):
    data = json.loads((out_dir / f"{name}.json").read_text())
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
        runs.setdefault(b["run_name"], []).append((b["real_time"] * scale, b))
    return runs


core, qt = load_bench("core"), load_bench("qt")


def find(runs, prefix):
    for name, values in runs.items():
        if name.startswith(prefix):
            return values
    return None


def us(values):
    t = [v for v, _ in values]
    return f"{med(t):,.2f} ({min(t):,.2f}–{max(t):,.2f})"


w("## In-process: building the window and each handler")
w("")
w("Microseconds per run, median (min–max) over the repetitions.")
w("")
w("| Step | core (fake platform) | Qt offscreen | Qt offscreen, with paint |")
w("|---|---|---|---|")
w(f"| Load the definition and build the form (`CreateForm`) | {us(find(core, 'core/CreateForm/'))} | "
  f"{us(find(qt, 'qt/CreateForm/'))} | |")
w(f"| `CreateForm`, show, first paint | {us(find(core, 'core/CreateForm+Show'))} | | "
  f"{us(find(qt, 'qt/CreateForm+Show+Paint'))} |")
for handler in ["FormCreate", "Button1Click", "Edit1Change", "ComboBox1Change", "UpDown1Click",
                "TrackBar1Change", "CheckBox1Click", "CheckBox2Click(click)", "RadioButton1Click",
                "RadioButton2Click", "RadioButton3Click", "Button2Click"]:
    w(f"| `{handler}` | {us(find(core, f'core/Handler/{handler}/'))} | "
      f"{us(find(qt, f'qt/Handler/{handler}/'))} | {us(find(qt, f'qt/HandlerPaint/{handler}/'))} |")
w("")
w("`Edit1Change` runs with the name \"Маша\" in the field; `CheckBox2Click(click)` is a real click on the "
  "lock through the input funnel, alternately locking and unlocking eight controls.")
w("")

# --- name length ----------------------------------------------------------------
w("## `Edit1Change` as the name grows")
w("")
w("The name repeats \"Маша Petrov Иван \" (Cyrillic and Latin words with single spaces); the label is "
  "emptied before each run; milliseconds, median (min–max).")
w("")
w("| Name length | core | Qt offscreen | Qt offscreen, with paint |")
w("|---|---|---|---|")
series = {"core": [], "qt": [], "qt+paint": []}
lengths = []
for n in [10, 1000, 10000, 100000, 1000000]:
    c = find(core, f"core/Edit1Change/{n}/")
    q = find(qt, f"qt/Edit1Change/{n}/")
    p = find(qt, f"qt/Edit1ChangePaint/{n}/")
    if not (c and q and p):
        continue
    lengths.append(n)
    for key, values in (("core", c), ("qt", q), ("qt+paint", p)):
        series[key].append([v / 1000 for v, _ in values])

    def ms(values):
        t = [v / 1000 for v, _ in values]
        return f"{med(t):.4f} ({min(t):.4f}–{max(t):.4f})"

    w(f"| {n:,} | {ms(c)} | {ms(q)} | {ms(p)} |")
w("")


def slope(key, lo, hi):
    i, j = lengths.index(lo), lengths.index(hi)
    return math.log(med(series[key][j]) / med(series[key][i])) / math.log(hi / lo)


at100k = med(series["qt+paint"][lengths.index(100000)])
growth = {key: slope(key, 10000, 1000000) for key in series}
w(f"Growth exponent of the median time from 10,000 to 1,000,000 characters (1 is linear): "
  + ", ".join(f"{k} {v:.2f}" for k, v in growth.items()) + ". "
  f"Goal: no faster than linear: {mark(max(growth.values()) <= 1.1)}; "
  f"under 16.7 ms at 100,000 characters with paint ({at100k:.2f} ms): {mark(at100k < FRAME_MS)}.")
w("")
w(f"![Edit1Change time against name length]({png_path.name})")
w("")

try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(7, 4.5))
    for key, style in (("core", "o-"), ("qt", "s-"), ("qt+paint", "^-")):
        meds = [med(v) for v in series[key]]
        lows = [med(v) - min(v) for v in series[key]]
        highs = [max(v) - med(v) for v in series[key]]
        ax.errorbar(lengths, meds, yerr=[lows, highs], fmt=style, capsize=3, label=key)
    ax.axhline(FRAME_MS, color="grey", linestyle="--", label="one 60 Hz frame")
    ref = [med(series["qt+paint"][-1]) * n / lengths[-1] for n in lengths]
    ax.plot(lengths, ref, ":", color="black", label="linear")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xlabel("name length (characters)")
    ax.set_ylabel("Edit1Change time (ms)")
    ax.set_title(f"Edit1Change against name length ({machine['date']})")
    ax.legend()
    ax.grid(True, which="both", alpha=0.3)
    fig.tight_layout()
    fig.savefig(png_path, dpi=100)
except ImportError:
    w("(matplotlib was missing: no plot was drawn)")

# --- a long name pasted ---------------------------------------------------------------
NAME_INPUTS = (("Key in `Edit1`", 0), ("Backspace in `Edit1`", 1), ("Click on `Button1`", 2))


def name_rows(ours_name, base_name):
    """Per size: (chars, {input: (ours rounds, bare rounds)}, ours peaks, bare peaks)."""
    path_o, path_b = out_dir / f"{ours_name}.jsonl", out_dir / f"{base_name}.jsonl"
    if not (path_o.exists() and path_b.exists()):
        return {}
    rows = {}
    for who, path in ((0, path_o), (1, path_b)):
        for line in path.read_text().splitlines():
            if not line:
                continue
            r = json.loads(line)
            size = r["size"]
            entry = rows.setdefault(size, {"inputs": {k: ([], []) for k, _ in NAME_INPUTS},
                                           "settled": {k: ([], []) for k, _ in NAME_INPUTS},
                                           "runs": {k: ([], []) for k, _ in NAME_INPUTS},
                                           "hwm": ([], [])})
            nxt = r["inputs"]["name"]["next_ms"]
            settled = r["inputs"]["name"]["settle_ms"]
            for label, index in NAME_INPUTS:
                entry["inputs"][label][who].extend(v for v in nxt[index::4] if v >= 0)
                entry["settled"][label][who].extend(v for v in settled[index::4] if v >= 0)
                entry["runs"][label][who].append([v for v in settled[index::4] if v >= 0])
            entry["hwm"][who].append(r["vmhwm_kb"] / 1024)
    return dict(sorted(rows.items()))


def resampled_ratio(runs_a, runs_b, draws=2000):
    """The 5th and 95th percentiles of the ratio of means when whole runs of
    each program are drawn again with replacement (a fixed seed, so that a
    report says the same of the same results)."""
    rng = random.Random(1)
    ratios = []
    for _ in range(draws):
        a = [v for _ in runs_a for v in rng.choice(runs_a)]
        b = [v for _ in runs_b for v in rng.choice(runs_b)]
        if a and b:
            ratios.append(statistics.mean(a) / statistics.mean(b))
    if not ratios:
        return math.nan, math.nan
    ratios.sort()
    return ratios[len(ratios) // 20], ratios[len(ratios) - 1 - len(ratios) // 20]


def name_table(rows, who, limit_ms, ratio_limit, memory_limit, memory_ratio, judge="inputs"):
    """Writes the table; returns whether every goal of the inputs' rows was
    met, and whether every peak of memory was within memory_ratio of the bare
    field's (the highest peak of ours against the median of the bare field's). The
    goal is judged on the ratio of medians of the next drawing ("inputs"), or
    on the ratio of means of the settled time ("settled"): under Wine a long
    text's rounds fall into modes some 100 ms (1 MB) or a second (10 MB)
    apart, in both programs and in varying shares from run to run, and a
    median jumps from one mode to the next where a mean moves with the
    shares."""
    w(f"| Name | Input | {who} next drawing | Bare field next drawing | Ratio of medians | "
      f"{who} settled | Bare field settled | Goal |")
    w("|---|---|---|---|---|---|---|---|")
    ok = True
    memory_ok = True
    for size, entry in rows.items():
        chars = len((out_dir / f"name-{size}.txt").read_text())
        for label, _ in NAME_INPUTS:
            a, b = entry[judge][label]
            if not a or not b:
                w(f"| {size:,} bytes | {label} | no rounds drawn | | | | | **missed** |")
                ok = False
                continue
            ratio = med(a) / med(b)
            if judge == "settled":
                ratio = statistics.mean(a) / statistics.mean(b)
                low, high = resampled_ratio(*entry["runs"][label])
                met = ratio <= ratio_limit
                goal = (f"≤ {ratio_limit:.2f}× the bare field: {mark(met)} (ratio of means "
                        f"{ratio:.3f}, {low:.3f}–{high:.3f} in 90 % of resampled runs")
                if low <= ratio_limit < high:
                    goal += f"; more runs could put it on either side of {ratio_limit:.2f}"
                goal += ")"
            elif limit_ms is None:
                met = ratio <= ratio_limit
                goal = f"≤ {ratio_limit:.2f}× the bare field: {mark(met)}"
            else:
                met = med(a) <= limit_ms or ratio <= ratio_limit
                goal = f"≤ {limit_ms} ms or ≤ {ratio_limit:.2f}×: {mark(met)}"
            if size >= 1000000:
                ok = ok and met
            else:
                goal = ""
            na, nb = entry["inputs"][label]
            sa, sb = entry["settled"][label]
            w(f"| {size:,} bytes ({chars:,} characters) | {label} | {span(na, 1)} | {span(nb, 1)} | "
              f"{med(na) / med(nb):.3f} | {span(sa, 1)} | {span(sb, 1)} | {goal} |")
        a, b = entry["hwm"]
        goals = []
        if memory_limit and size >= 10000000:
            goals.append(f"≤ {memory_limit} MiB: {mark(max(a) <= memory_limit)}")
            ok = ok and max(a) <= memory_limit
        highest = max(a) / med(b)
        goals.append(f"≤ {memory_ratio:.2f}× the bare field: {mark(highest <= memory_ratio)} "
                     f"(highest {highest:.3f})")
        memory_ok = memory_ok and highest <= memory_ratio
        w(f"| {size:,} bytes | Peak resident memory (VmHWM) | {span(a, 1, ' MiB')} | "
          f"{span(b, 1, ' MiB')} | {med(a) / med(b):.3f} | | | {'; '.join(goals)} |")
    return ok, memory_ok


w("## A long name pasted into `Edit1`")
w("")
w("The name repeats \"Маша Иванов Пётр \" to the given number of bytes of UTF-8 (about 1.8 bytes a "
  "character). xclip holds it on the X clipboard; xmeasure clicks into `Edit1`, pastes it with Ctrl+V "
  "and waits for its drawing, moves the caret left and right (untimed, so that the paste's work is "
  "all drawn), then takes rounds of: the key `a`, Backspace, a click on `Button1` (the greeting is "
  "replaced), a click back into `Edit1`. The first key of each later round greets the whole name again "
  "after the click. The bare field is `Edit1` of `bench/baseline`: a bare QLineEdit in the same font "
  "holding the same text (its `Button1` sets its label). Times are to the next drawing in the window, "
  "ms, median (min–max) over all rounds of all runs, alternating runs.")
w("")
name_linux = name_rows("name-ours", "name-baseline")
names_ok = names_memory_ok = None
if name_linux:
    names_ok, names_memory_ok = name_table(name_linux, "Tarvelon", 250, 1.10, 300, 1.05)
else:
    w("Not measured.")
w("")
name_win = name_rows("name-win32-ours", "name-win32-baseline")
names_win_ok = names_win_memory_ok = None
if name_win:
    w("Under Wine: `tarvelon.exe` beside `baseline_win32.exe`, whose `Edit1` is a bare Win32 edit "
      "control holding the same text, in the warm prefix. A quiet spell does not show that a program "
      "under Wine is done: the edit control computes a long text's layout for up to seconds without "
      "drawing. So before each input and to end each round xmeasure also waits until the program "
      "redraws a pixel of its window, uncovered by a window of its own, within 50 ms "
      "(`--idle-probe`); *settled* is the last drawing before that, the whole time the input cost, "
      "and the goal is judged on it (the next drawing is whichever window of the program draws "
      "first). The edit control's rounds of one input fall into modes (at 1 MB some 95, 190 and "
      "300 ms, at 10 MB about a second apart), in both programs and in shares that change from run "
      "to run, so a median jumps between modes: the goal is judged on the ratio of the mean "
      "settled times, with the range that 90 % of resamplings of whole runs give.")
    w("")
    names_win_ok, names_win_memory_ok = name_table(name_win, "tarvelon.exe", None, 1.10, None, 1.10,
                                                   judge="settled")
    failed = out_dir / "win32-name-failed"
    if failed.exists():
        w("")
        w("Runs that failed: " + "; ".join(failed.read_text().split("\n")).strip("; "))
    w("")

paste_png = png_path.with_name("name-paste.png")
try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    panels = [(t, r) for t, r in (("Linux (Qt)", name_linux), ("Wine (Win32)", name_win)) if r]
    if panels:
        fig, axes = plt.subplots(1, len(panels), figsize=(6 * len(panels), 4.5), squeeze=False)
        for ax, (title, rows) in zip(axes[0], panels):
            sizes = list(rows)
            for label, _ in NAME_INPUTS:
                for who, style in ((0, "-"), (1, "--")):
                    meds = [med(rows[s]["inputs"][label][who]) if rows[s]["inputs"][label][who]
                            else float("nan") for s in sizes]
                    ax.plot(sizes, meds, style, marker="o",
                            label=f"{label.replace('`', '')}, {'ours' if who == 0 else 'bare field'}")
            ax.axhline(250, color="grey", linestyle=":", label="250 ms")
            ax.set_xscale("log")
            ax.set_yscale("log")
            ax.set_xlabel("pasted name (bytes of UTF-8)")
            ax.set_ylabel("input to next drawing (ms)")
            ax.set_title(title)
            ax.grid(True, which="both", alpha=0.3)
            ax.legend(fontsize=7)
        fig.suptitle(f"A long name in Edit1 ({machine['date']})")
        fig.tight_layout()
        fig.savefig(paste_png, dpi=100)
        w(f"![Input to pixels against the length of a pasted name]({paste_png.name})")
        w("")
except ImportError:
    w("(matplotlib was missing: no plot was drawn)")

# --- events in a row --------------------------------------------------------------
w("## 100,000 events in a row")
w("")
w("Each event goes through the input funnel as the backend reports it, and with Qt it is painted "
  "before the next. Resident memory (VmRSS) before (after a warm-up of 1 % of the events) and after; time per "
  "event over the first and the last tenth; median (min–max) over the repetitions. *Flat* is taken "
  "as the median over the repetitions of last tenth / first tenth at most 1.2 (a single repetition "
  "can be disturbed by another build on the machine; its ratio is shown too).")
w("")
w("| Run | Events | RSS before (KiB) | RSS after (KiB) | Change (KiB) | µs/event, first tenth | "
  "µs/event, last tenth | Goal: within 1 MB, flat |")
w("|---|---|---|---|---|---|---|---|")
events_ok = True
for runs, prefix in ((core, "core"), (qt, "qt")):
    for name in ("SliderNotifications", "Edits"):
        values = find(runs, f"{prefix}/{name}")
        counters = [b for _, b in values]

        def col(key, scale=1.0, digits=0):
            return span([c[key] * scale for c in counters], digits)

        delta = max(abs(c["rss_delta_kb"]) for c in counters)
        tenths = [c["ns_per_event_last_tenth"] / c["ns_per_event_first_tenth"] for c in counters]
        ok = delta <= 1024 and med(tenths) <= 1.2
        events_ok = events_ok and ok
        w(f"| {prefix} {name} | {int(counters[0]['events']):,} | {col('rss_before_kb')} | "
          f"{col('rss_after_kb')} | {col('rss_delta_kb')} | {col('ns_per_event_first_tenth', 1e-3, 2)} | "
          f"{col('ns_per_event_last_tenth', 1e-3, 2)} | {mark(ok)} (largest change {delta:.0f} KiB; "
          f"last/first tenth {med(tenths):.2f}, {min(tenths):.2f}–{max(tenths):.2f}) |")
w("")

# --- Windows ---------------------------------------------------------------------------
w("## The Windows program under Wine")
w("")
win_ok = None
skipped = out_dir / "win32-skipped"
if skipped.exists():
    w("Not measured: " + skipped.read_text().strip())
else:
    wo, wb = load_runs("win32-ours"), load_runs("win32-baseline")
    wso, wsb = wo + load_runs("win32-start-ours"), wb + load_runs("win32-start-baseline")
    size = int((out_dir / "win32-size").read_text())
    wco, wcb = load_runs("win32-cold-ours"), load_runs("win32-cold-baseline")
    w("`tarvelon.exe` (MinSizeRel, stripped, static) beside `baseline_win32.exe` (bench/baseline-win32: "
      "the same common controls at the same places, MS Sans Serif fonts, one handler), both started "
      "with `scripts/wine-run.sh` in one prefix, alternately, on the same Xvfb display. *Warm*: the "
      "prefix's wineserver was kept running (`wineserver -p`) and warmed by one uncounted start of each; "
      "each warm window run also takes the inputs below, and the warm start-up times are taken over "
      f"the window runs and the starts alone ({len(wso)} pairs; peak memory over the window runs). "
      "*Cold*: no wineserver ran for the prefix when the program was started (the server of each "
      "run was ended with `wineserver -k` and waited for), so the start includes the server's and "
      "Wine's own processes' (services, the desktop). Wine "
      "draws the frames itself (no window manager), so the window is taken even if override-redirect, "
      "and the client area is found in it from the definition's client size.")
    w("")
    w("| Figure | tarvelon.exe | Baseline | Ratio of medians | Paired ratio | Goal |")
    w("|---|---|---|---|---|---|")

    def win_row(label, get, unit, goal=None, runs=(wo, wb)):
        a = [get(r) for r in runs[0]]
        b = [get(r) for r in runs[1]]
        ratios = [get(x) / get(y) for x, y in zip(*runs)]
        g = f"≤ {goal:.2f}×: {mark(med(ratios) <= goal)}" if goal else ""
        w(f"| {label} | {span(a, 1, unit)} | {span(b, 1, unit)} | {med(a) / med(b):.3f} | "
          f"{med(ratios):.3f} ({min(ratios):.3f}–{max(ratios):.3f}) | {g} |")
        return ratios

    win_row("Window mapped, warm", lambda r: r["map_ms"], " ms", runs=(wso, wsb))
    wfirst = win_row("First drawing, warm", lambda r: r["first_ms"], " ms", 1.00, runs=(wso, wsb))
    win_row("Drawing settled, warm", lambda r: r["settled_ms"], " ms", runs=(wso, wsb))
    win_row("Window mapped, cold", lambda r: r["map_ms"], " ms", runs=(wco, wcb))
    win_row("First drawing, cold", lambda r: r["first_ms"], " ms", runs=(wco, wcb))
    win_row("Drawing settled, cold", lambda r: r["settled_ms"], " ms", runs=(wco, wcb))
    win_row("Peak resident memory (VmHWM), warm", lambda r: r["vmhwm_kb"] / 1024, " MiB")
    w(f"| Size of the program | {size:,} bytes ({size / 1024:.1f} KiB) | | | | ≤ 400 KB "
      f"(400,000 bytes): {mark(size <= 400000)} |")
    win_ok = med(wfirst) <= 1.00 and size <= 400000
    w("")
    w("### Input to pixels under Wine")
    w("")
    w("The inputs of the Linux table, in the warm runs, aimed at the places `baseline_win32.exe "
      "--print-layout` prints (both programs place their controls from `TFORM1.txt`). The baseline's "
      "controls answer with their own drawing: the colour list's Down/Up selects the next item in "
      "its field, the slider moves its thumb, the field shows the key; `Button1` sets `Label1`'s text.")
    w("")
    win_input_ok = input_table(wo, wb, "tarvelon.exe")
w("")

# --- summary ------------------------------------------------------------------------
w("## Goals")
w("")
w(f"- First drawing ≤ 1.00× baseline: paired ratio {med(first[2]):.3f}: {mark(med(first[2]) <= 1.00)} "
  f"(instructions {med(ir_o) / med(ir_b):.3f}×; see the notes)")
w(f"- Settled drawing ≤ 1.00× baseline: paired ratio {med(settled[2]):.3f}: {mark(med(settled[2]) <= 1.00)}")
if plain_first:
    w(f"- First drawing and settled ≤ 1.10× the plain Qt window: paired ratios {med(plain_first[2]):.3f} "
      f"and {med(plain_settled[2]):.3f}: "
      f"{mark(med(plain_first[2]) <= 1.10 and med(plain_settled[2]) <= 1.10)}")
w(f"- Drawn in one go (settled − first ≤ 5 ms): largest {max(gap_ours):.2f} ms: {mark(max(gap_ours) <= 5)}")
w(f"- Input to pixels within a frame every round, median ≤ 1.5× baseline: {mark(input_ok)}")
w(f"- Peak resident memory ≤ 1.00× baseline: paired ratio {med(hwm[2]):.3f}: {mark(med(hwm[2]) <= 1.00)}")
w(f"- `Edit1Change` no faster than linear, < 16.7 ms at 100,000 characters: "
  f"{mark(max(growth.values()) <= 1.1 and at100k < FRAME_MS)}")
w(f"- 100,000 events: memory within 1 MB, time per event flat: {mark(events_ok)}")
if names_ok is not None:
    w(f"- A name of 1 MB and 10 MB in `Edit1`: each key, Backspace and click on `Button1` drawn within "
      f"250 ms or 1.10× the bare field; peak memory ≤ 300 MiB at 10 MB: {mark(names_ok)}")
if names_memory_ok is not None:
    w(f"- A name of every length in `Edit1`: peak memory ≤ 1.05× the bare field: "
      f"{mark(names_memory_ok)}")
if names_win_ok is not None:
    w(f"- Windows, a name of 1 MB and 10 MB: each input ≤ 1.10× the bare edit control: "
      f"{mark(names_win_ok)}")
    w(f"- Windows, a name of every length: peak memory ≤ 1.10× the bare edit control: "
      f"{mark(names_win_memory_ok)}")
if win_ok is None:
    w("- Windows: not measured (see above)")
else:
    w(f"- Windows: first drawing ≤ 1.00× the bare Win32 window (warm server) and size ≤ 400 KB: "
      f"{mark(win_ok)}")
    w(f"- Windows: input to pixels within a frame every round, median ≤ 1.5× the bare Win32 window: "
      f"{mark(win_input_ok)}")
w("")
notes = Path(__file__).with_name("notes.md")
if notes.exists():
    w(notes.read_text().rstrip())
    w("")

md_path.write_text("\n".join(lines) + "\n")
