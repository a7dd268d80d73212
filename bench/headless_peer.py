#!/usr/bin/env python3
"""Paired runs of the game's headless start and 60 frames against a peer engine's empty project.

Usage: bench/headless_peer.py DEEPLINE [RUNS]
Runs the game (`--headless --seed 1 --max-frames 60`, fresh data folder each time) and
`godot3-server --path bench/peer` (one node that quits after 60 frames) alternately, and prints
the median CPU (user + system, from wait4's resource use) and peak RSS of each and their ratio.
"""
import os, shutil, statistics, subprocess, sys, tempfile

def measure(argv):
    with open(os.devnull, "wb") as null:
        proc = subprocess.Popen(argv, stdout=null, stderr=null)
        _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed with status {status}")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0

def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    game = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    peer = shutil.which("godot3-server")
    if not peer:
        sys.exit("godot3-server is not installed (apt-get install godot3-server)")
    project = os.path.join(os.path.dirname(os.path.abspath(__file__)), "peer")
    ours, theirs = [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as data:
            ours.append(measure([game, "--headless", "--seed", "1", "--max-frames", "60", "--data-dir", data]))
        theirs.append(measure([peer, "--path", project]))
    cpu = lambda rows: statistics.median(r[0] for r in rows)
    rss = lambda rows: statistics.median(r[1] for r in rows)
    print(f"runs {runs}, load average {os.getloadavg()[0]:.1f}")
    print(f"game  CPU {cpu(ours):.3f} s  peak RSS {rss(ours):.1f} MiB")
    print(f"peer  CPU {cpu(theirs):.3f} s  peak RSS {rss(theirs):.1f} MiB")
    print(f"ratio CPU {cpu(ours) / cpu(theirs):.2f}")

main()
