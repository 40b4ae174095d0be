#!/usr/bin/env python3
"""Corvessa against its peers at production scale, in one run.

Installs the peers from Debian (glabels, scribus, inkscape, poppler-utils),
writes one business card as a Corvessa template, a gLabels document and a
Scribus merge, lists of 100, 1 000 and 5 000 records with Chinese and Latin
texts, and then, for each N, runs the programs one after the other (the
order turning with N) on the same work, checks that every PDF holds N cards,
and prints wall time, peak memory and the ratios:

- one card per PDF page: corvessa-cli batch --pdf against glabels-3-batch
  (a page of exactly the card's size) and Scribus's scripted merge;
- ten cards per A4 sheet: Corvessa's sheets against gLabels' 10-up sheet;
- the cards of one list as PNG at 300 DPI and with texts as outlines:
  corvessa-cli export-png --all-cards and export-curves against Inkscape on
  the same cards as SVG files, many files per process;
- opening and saving the 100-card design of corvessa_design_bench against
  bzip2 alone, when that benchmark is given.

Each timed run follows an untimed start of the same program, so that no
program pays for reading its libraries again after a peer's gigabytes pushed
them out of the page cache; a run shorter than three seconds is made three
times, whichever the program, and counts with its median time. Peer runs are capped by --timeout and --memory-gb
and reported as "failed after X s" when they hit a cap. Run it nice'd, alone
on the machine.
"""

import argparse
import glob
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
CARDS_PER_SHEET = 10
INKSCAPE_FILES_PER_PROCESS = 100
# Runs shorter than this are made three times and the median time counts:
# on a shared machine one short run can come out a third slower or faster.
REPEAT_BELOW_SECONDS = 3.0
REPEATS = 3
DEBIAN_PACKAGES = ["glabels", "scribus", "inkscape", "poppler-utils"]


def install():
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-q"], check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(["apt-get", "install", "-y", "-q", "--no-install-recommends"] + DEBIAN_PACKAGES,
                   check=True, env=env, stdout=subprocess.DEVNULL)


def pdf_pages(path):
    try:
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True).stdout
    except (subprocess.CalledProcessError, FileNotFoundError):
        return -1
    found = re.search(r"^Pages:\s+(\d+)", info, re.MULTILINE)
    return int(found.group(1)) if found else -1


class Bench:
    def __init__(self, args):
        self.args = args
        self.work = args.work
        self.cli = args.cli
        self.logs = os.path.join(self.work, "logs")
        os.makedirs(self.logs, exist_ok=True)
        # Corvessa keeps its settings out of the user's home.
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                        QT_QPA_PLATFORM="offscreen")
        self.results = {}

    def path(self, *parts):
        return os.path.join(self.work, *parts)

    def warm_up(self, program, env):
        """Starts the program once without timing it: a peer that used gigabytes
        just before may have pushed the next program's libraries out of the
        page cache, and the timed run would pay for reading them again."""
        question = "--help" if os.path.basename(program) == "glabels-3-batch" else "--version"
        try:
            subprocess.run(["nice", "-n", "10", program, question], env=env, cwd=self.work,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        except (OSError, subprocess.SubprocessError):
            pass

    def run(self, label, command, peer=True, cwd=None, env=None):
        timeout = self.args.timeout if peer else 24 * 3600
        memory = self.args.memory_gb * 1024 if peer else 1 << 30
        log = os.path.join(self.logs, re.sub(r"[^\w.-]", "_", label) + ".log")
        self.warm_up(command[0], env or self.env)
        outcomes = []
        while True:
            outcomes.append(measure.run(["nice", "-n", "10"] + command, timeout, memory,
                                        env=env or self.env, cwd=cwd or self.work, log=log))
            last = outcomes[-1]
            if (not last.ok() or last.seconds >= REPEAT_BELOW_SECONDS
                    or len(outcomes) == REPEATS):
                break
        outcome = outcomes[-1]
        if outcome.ok():
            outcome = measure.Outcome(statistics.median(o.seconds for o in outcomes),
                                      max(o.peak_mb for o in outcomes), "")
        state = outcome.failure or "ok"
        runs = f" (median of {len(outcomes)})" if len(outcomes) > 1 else ""
        print(f"  {label}: {outcome.seconds:.2f} s{runs}, {outcome.peak_mb:.0f} MB, {state}",
              flush=True)
        return outcome

    def checked(self, outcome, pdf, pages):
        """The outcome, failed when the PDF does not hold the pages asked."""
        if outcome.ok():
            found = pdf_pages(pdf)
            if found != pages:
                outcome.failure = f"{found} page(s) instead of {pages}"
                print(f"    {outcome.failure}", flush=True)
        return outcome

    # The programs, each doing one N.

    def corvessa_pages(self, n):
        pdf = self.path(f"corvessa-{n}.pdf")
        outcome = self.run(f"corvessa {n}", [self.cli, "batch", "--csv", f"list-{n}.csv",
                                             "--template", self.path("card.dst"), "--pdf", pdf], peer=False)
        return self.checked(outcome, pdf, n)

    def corvessa_sheets(self, n):
        pdf = self.path(f"corvessa-{n}-sheets.pdf")
        outcome = self.run(f"corvessa 10-up {n}",
                           [self.cli, "batch", "--csv", f"list-{n}.csv", "--template", self.path("card.dst"),
                            "--pdf", pdf, "--sheet", "A4"], peer=False)
        # One-sided cards: one sheet of ten fronts each.
        return self.checked(outcome, pdf, math.ceil(n / CARDS_PER_SHEET))

    def glabels(self, n, ten_up=False):
        suffix = "-10up" if ten_up else ""
        pdf = self.path(f"glabels-{n}{suffix}.pdf")
        outcome = self.run(f"glabels{suffix} {n}", ["glabels-3-batch", "-i", f"peers-{n}.csv",
                                                    "-o", pdf, f"card-{n}{suffix}.glabels"])
        return self.checked(outcome, pdf, math.ceil(n / CARDS_PER_SHEET) if ten_up else n)

    def scribus(self, n):
        pdf = self.path(f"scribus-{n}.pdf")
        env = dict(self.env, MERGE_LAYOUT="layout.json", MERGE_LIST=f"peers-{n}.csv",
                   MERGE_PDF=pdf)
        outcome = self.run(f"scribus {n}", ["scribus", "-g", "-ns", "-py",
                                            os.path.join(HERE, "scribus_merge.py")], env=env)
        return self.checked(outcome, pdf, n)

    # The steps.

    def prepare(self):
        counts = sorted(set(self.args.ns) | {self.args.pictures})
        subprocess.run([sys.executable, os.path.join(HERE, "make_inputs.py"), self.work,
                        "--counts", ",".join(map(str, counts)), "--svg", str(self.args.pictures)],
                       check=True)
        subprocess.run([self.cli, "pack", "card.xml", "card.dst"], check=True, cwd=self.work,
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def one_card_per_page(self):
        runners = [("corvessa", self.corvessa_pages)]
        if "glabels" in self.args.peers:
            runners.append(("glabels", self.glabels))
        if "scribus" in self.args.peers:
            runners.append(("scribus", self.scribus))
        for turn, n in enumerate(self.args.ns):
            print(f"one card per page, N = {n}", flush=True)
            order = runners[turn % len(runners):] + runners[:turn % len(runners)]
            for name, runner in order:
                self.results[("pages", name, n)] = runner(n)

    def ten_up(self):
        runners = [("corvessa", self.corvessa_sheets)]
        if "glabels" in self.args.peers:
            runners.append(("glabels", lambda n: self.glabels(n, ten_up=True)))
        for turn, n in enumerate(self.args.ns):
            print(f"ten cards per A4 sheet, N = {n}", flush=True)
            for name, runner in (runners if turn % 2 == 0 else runners[::-1]):
                self.results[("sheets", name, n)] = runner(n)

    def design_xml_mb(self, n):
        """Builds the design of N records and returns the size of its XML."""
        design = self.path(f"cards-{n}.dsn")
        xml = self.path(f"cards-{n}.xml")
        outcome = self.run(f"corvessa design {n}", [self.cli, "batch", "--csv", f"list-{n}.csv",
                                                    "--template", self.path("card.dst"), "-o", design],
                           peer=False)
        self.results[("design", "corvessa", n)] = outcome
        subprocess.run([self.cli, "unpack", design, xml], check=True, env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return os.path.getsize(xml) / 2**20

    def pictures(self):
        n = self.args.pictures
        print(f"pictures and outlines of {n} cards", flush=True)
        self.design_xml_mb(n)
        design = self.path(f"cards-{n}.dsn")
        png = self.path("png")
        shutil.rmtree(png, ignore_errors=True)
        os.makedirs(png)
        outcome = self.run("corvessa png", [self.cli, "export-png", design, "--all-cards",
                                            "--dpi", "300", "-o", os.path.join(png, "card.png")],
                           peer=False)
        made = len(glob.glob(os.path.join(png, "*.png")))
        if outcome.ok() and made != n:
            outcome.failure = f"{made} picture(s) instead of {n}"
        self.results[("png", "corvessa", n)] = outcome
        self.results[("curves", "corvessa", n)] = self.run(
            "corvessa curves", [self.cli, "export-curves", design, "-o",
                                self.path(f"curves-{n}.dsn")], peer=False)
        if "inkscape" not in self.args.peers:
            return
        svgs = sorted(glob.glob(self.path("svg", "card-*.svg")))[:n]
        for kind, options, pattern in (
                ("png", ["--export-type=png", "--export-dpi=300"], "card-*.png"),
                ("curves", ["--export-type=svg", "--export-text-to-path", "--export-plain-svg"],
                 "card-*_out.svg")):
            for stale in glob.glob(self.path("svg", pattern)):
                os.remove(stale)
            total = measure.Outcome(0.0, 0.0, "")
            for first in range(0, len(svgs), INKSCAPE_FILES_PER_PROCESS):
                chunk = svgs[first:first + INKSCAPE_FILES_PER_PROCESS]
                part = self.run(f"inkscape {kind} {first + 1}-{first + len(chunk)}",
                                ["inkscape"] + options + chunk)
                total.seconds += part.seconds
                total.peak_mb = max(total.peak_mb, part.peak_mb)
                if not part.ok():
                    total.failure = part.failure
                    break
            made = len(glob.glob(self.path("svg", pattern)))
            if total.ok() and made != n:
                total.failure = f"{made} file(s) instead of {n}"
            self.results[(kind, "inkscape", n)] = total

    def open_save(self):
        if not self.args.design_bench:
            return None
        print("opening and saving against bzip2", flush=True)
        report = self.path("design_bench.json")
        subprocess.run(["nice", "-n", "10", self.args.design_bench,
                        "--benchmark_filter=BM_DesignOpenSaveAgainstBzip2",
                        "--benchmark_format=json", f"--benchmark_out={report}"],
                       check=True, env=self.env, stdout=subprocess.DEVNULL)
        with open(report, encoding="utf-8") as f:
            return json.load(f)["benchmarks"][0]


def cell(outcome):
    if outcome is None:
        return "-", "-"
    if not outcome.ok():
        return outcome.failure, f"{outcome.peak_mb:.0f}"
    return f"{outcome.seconds:.2f}", f"{outcome.peak_mb:.0f}"


def ratio(peer, ours):
    if peer is None or ours is None or not ours.ok() or ours.seconds <= 0:
        return "-"
    if not peer.ok():
        return f"> {peer.seconds / ours.seconds:.0f}"
    return f"{peer.seconds / ours.seconds:.1f}"


def goal(text, value, limit, at_least):
    if value is None:
        print(f"- {text}: not measured")
        return
    met = value >= limit if at_least else value <= limit
    sign = ">=" if at_least else "<="
    print(f"- {text}: {value:.2f} (goal {sign} {limit}): {'met' if met else 'NOT met'}")


def report(bench, open_save):
    r = bench.results
    ns = bench.args.ns
    peers = [p for p in ("glabels", "scribus") if p in bench.args.peers]
    names = {"corvessa": "Corvessa", "glabels": "gLabels 3", "scribus": "Scribus"}
    print("\n## One card per PDF page\n")
    head = "| N | Corvessa s | Corvessa MB |"
    for p in peers:
        head += f" {names[p]} s | {names[p]} MB | {names[p]} / Corvessa |"
    print(head)
    print("|" + "---|" * (3 + 3 * len(peers)))
    for n in ns:
        ours = r.get(("pages", "corvessa", n))
        line = f"| {n} | " + " | ".join(cell(ours)) + " |"
        for p in peers:
            theirs = r.get(("pages", p, n))
            line += " " + " | ".join(cell(theirs)) + f" | {ratio(theirs, ours)} |"
        print(line)
    if "glabels" in peers:
        print("\n## Ten cards per A4 sheet\n")
        print("| N | Corvessa s | Corvessa MB | gLabels 10-up s | gLabels MB | gLabels / Corvessa |")
        print("|---|---|---|---|---|---|")
        for n in ns:
            ours = r.get(("sheets", "corvessa", n))
            theirs = r.get(("sheets", "glabels", n))
            print(f"| {n} | " + " | ".join(cell(ours)) + " | " + " | ".join(cell(theirs)) +
                  f" | {ratio(theirs, ours)} |")
    n = bench.args.pictures
    if ("png", "corvessa", n) in r:
        print(f"\n## {n} cards as PNG at 300 DPI and with texts as outlines\n")
        print("| Job | Corvessa s | ms per card | MB | Inkscape s | ms per card | MB | Inkscape / Corvessa |")
        print("|---|---|---|---|---|---|---|---|")
        for kind in ("png", "curves"):
            ours = r.get((kind, "corvessa", n))
            theirs = r.get((kind, "inkscape", n))
            per = lambda o: f"{1000 * o.seconds / n:.1f}" if o and o.ok() else "-"  # noqa: E731
            s, mb = cell(ours)
            ts, tmb = cell(theirs)
            print(f"| {kind} | {s} | {per(ours)} | {mb} | {ts} | {per(theirs)} | {tmb} | "
                  f"{ratio(theirs, ours)} |")
    if open_save:
        print("\n## Opening and saving the 100-card design against bzip2 alone\n")
        print(f"save {open_save['save_s']:.3f} s against {open_save['bzip2_compress_s']:.3f} s, "
              f"open {open_save['open_s']:.3f} s against {open_save['bzip2_decompress_s']:.3f} s")

    print("\n## Goals\n")

    def seconds_ratio(a, b):
        if a is None or b is None or not b.ok() or b.seconds <= 0:
            return None
        if not a.ok():
            return a.seconds / b.seconds  # a lower bound
        return a.seconds / b.seconds

    ours_1000 = r.get(("pages", "corvessa", 1000))
    goal("1 000 records, gLabels 3 / Corvessa", seconds_ratio(r.get(("pages", "glabels", 1000)),
                                                              ours_1000), 25, True)
    goal("1 000 records, Scribus / Corvessa", seconds_ratio(r.get(("pages", "scribus", 1000)),
                                                            ours_1000), 200, True)
    ours_5000 = r.get(("pages", "corvessa", 5000))
    goal("5 000 / 1 000 records, Corvessa's time", seconds_ratio(ours_5000, ours_1000), 5.5, False)
    if ours_5000 and ours_1000 and ours_5000.ok() and ours_1000.ok():
        goal("5 000 / 1 000 records, Corvessa's peak memory",
             ours_5000.peak_mb / ours_1000.peak_mb, 5.5, False)
    for p in peers:
        big, small = r.get(("pages", p, 5000)), r.get(("pages", p, 1000))
        if big and small and small.ok():
            state = f"{big.seconds / small.seconds:.1f}" if big.ok() else big.failure
            print(f"  ({names[p]}: 5 000 / 1 000 time {state})")
    goal("10-up, gLabels 3 / Corvessa at 1 000",
         seconds_ratio(r.get(("sheets", "glabels", 1000)), r.get(("sheets", "corvessa", 1000))),
         25, True)
    goal("10-up, gLabels 3 / Corvessa at 5 000",
         seconds_ratio(r.get(("sheets", "glabels", 5000)), r.get(("sheets", "corvessa", 5000))),
         25, True)
    goal("PNG at 300 DPI, Inkscape / Corvessa per card",
         seconds_ratio(r.get(("png", "inkscape", n)), r.get(("png", "corvessa", n))), 8, True)
    goal("texts to outlines, Inkscape / Corvessa per card",
         seconds_ratio(r.get(("curves", "inkscape", n)), r.get(("curves", "corvessa", n))), 20,
         True)
    if ours_5000 and ours_5000.ok() and 5000 in ns:
        xml_mb = bench.design_xml_mb(5000)
        goal(f"5 000 records, peak memory / design XML ({ours_5000.peak_mb:.0f} MB / "
             f"{xml_mb:.1f} MB)", ours_5000.peak_mb / xml_mb, 20, False)
    if open_save:
        goal("open / bzip2 decompression", open_save["open_ratio"], 1.3, False)
        goal("save / bzip2 compression", open_save["save_ratio"], 1.1, False)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", default=os.path.join(REPO, "build/release/src/app/corvessa-cli"),
                        help="the corvessa-cli of a Release build")
    parser.add_argument("--design-bench", default="",
                        help="corvessa_design_bench of a Release build (open/save against bzip2)")
    parser.add_argument("--ns", default="100,1000,5000", help="record counts, comma-separated")
    parser.add_argument("--peers", default="glabels,scribus,inkscape",
                        help="peers to run, comma-separated (empty: Corvessa alone)")
    parser.add_argument("--pictures", type=int, default=1000,
                        help="cards rendered to PNG and outlines (0: skip)")
    parser.add_argument("--timeout", type=float, default=600, help="seconds a peer run may take")
    parser.add_argument("--memory-gb", type=float, default=8, help="memory a peer run may take")
    parser.add_argument("--work", default="", help="working folder (default: a temporary one)")
    parser.add_argument("--no-install", action="store_true", help="do not call apt-get")
    args = parser.parse_args()
    args.ns = [int(n) for n in args.ns.split(",") if n]
    args.peers = [p for p in args.peers.split(",") if p]
    args.cli = os.path.abspath(args.cli)
    if args.design_bench:
        args.design_bench = os.path.abspath(args.design_bench)
    if not args.no_install:
        install()
    temporary = None
    if not args.work:
        temporary = tempfile.TemporaryDirectory(prefix="corvessa-peers-")
        args.work = temporary.name
    os.makedirs(args.work, exist_ok=True)
    args.work = os.path.abspath(args.work)
    bench = Bench(args)
    bench.prepare()
    bench.one_card_per_page()
    bench.ten_up()
    if args.pictures:
        bench.pictures()
    open_save = bench.open_save()
    report(bench, open_save)


if __name__ == "__main__":
    main()
