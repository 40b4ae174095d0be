"""Runs one command under a time and memory limit and measures its wall time
and peak resident memory (the largest of the process's own peak, as
/usr/bin/time -v reports it, and the sampled sum over its process group)."""

import os
import signal
import subprocess
import threading
import time
from dataclasses import dataclass

SAMPLE_SECONDS = 0.1
PAGE_BYTES = os.sysconf("SC_PAGE_SIZE")


@dataclass
class Outcome:
    seconds: float
    peak_mb: float
    failure: str  # empty when the command ended with status 0

    def ok(self):
        return not self.failure


def group_rss_bytes(group):
    total = 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                fields = f.read().rsplit(b")", 1)[1].split()
            # Fields after the name: state is 0, pgrp is 2, rss (pages) is 21.
            if int(fields[2]) == group:
                total += int(fields[21]) * PAGE_BYTES
        except (OSError, IndexError, ValueError):
            continue
    return total


def run(command, timeout_s, memory_mb, env=None, cwd=None, log=None):
    """The wall time ends when the process does: a thread samples memory and
    enforces the limits while this one waits, so that sampling adds nothing
    to short runs."""
    start = time.monotonic()
    with open(log or os.devnull, "ab") as sink:
        process = subprocess.Popen(command, env=env, cwd=cwd, stdout=sink, stderr=sink,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
    sampled = {"peak": 0, "failure": ""}
    ended = threading.Event()

    def sample():
        while not ended.wait(SAMPLE_SECONDS):
            elapsed = time.monotonic() - start
            rss = group_rss_bytes(process.pid)
            sampled["peak"] = max(sampled["peak"], rss)
            if elapsed > timeout_s:
                sampled["failure"] = f"failed after {elapsed:.0f} s (time limit)"
            elif rss > memory_mb * 1024 * 1024:
                sampled["failure"] = (f"failed after {elapsed:.0f} s at {rss / 2**30:.1f} GB "
                                      "(memory limit)")
            if sampled["failure"]:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                return

    sampler = threading.Thread(target=sample, daemon=True)
    sampler.start()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    ended.set()
    sampler.join()
    failure = sampled["failure"]
    process.returncode = os.waitstatus_to_exitcode(status)
    if not failure and process.returncode != 0:
        failure = f"failed after {seconds:.0f} s (status {process.returncode})"
    peak_mb = max(usage.ru_maxrss / 1024.0, sampled["peak"] / 2**20)
    return Outcome(seconds, peak_mb, failure)
