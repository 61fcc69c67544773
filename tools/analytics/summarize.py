#!/usr/bin/env python3
"""Summarises an analytics file of the game (<data dir>/analytics/tracking.jsonl or attribution.jsonl).

Prints the events per code, then per day (UTC) and code. Lines that are not JSON, or carry no
code, are counted and reported but do not stop the summary.

    tools/analytics/summarize.py ~/.local/share/vexto/tamblor/analytics/tracking.jsonl
    tools/analytics/summarize.py --json FILE     # the same figures as one JSON object
"""
import argparse
import collections
import datetime
import json
import sys


def summarize(lines):
    per_code = collections.Counter()
    per_day = collections.defaultdict(collections.Counter)
    bad = 0
    for raw in lines:
        raw = raw.strip()
        if not raw:
            continue
        try:
            event = json.loads(raw)
            code = event.get("code", event.get("event"))
            stamp = int(event["t"])
        except (ValueError, KeyError, TypeError, AttributeError):
            bad += 1
            continue
        if not isinstance(code, str):
            bad += 1
            continue
        day = datetime.datetime.fromtimestamp(stamp / 1000, datetime.timezone.utc).strftime("%Y-%m-%d")
        per_code[code] += 1
        per_day[day][code] += 1
    return {
        "events": sum(per_code.values()),
        "bad_lines": bad,
        "per_code": dict(sorted(per_code.items())),
        "per_day": {day: dict(sorted(codes.items())) for day, codes in sorted(per_day.items())},
    }


def print_table(summary, out):
    out.write(f"{summary['events']} events")
    if summary["bad_lines"]:
        out.write(f", {summary['bad_lines']} unreadable lines skipped")
    out.write("\n\nper code\n")
    for code, n in summary["per_code"].items():
        out.write(f"  {code:<6} {n:>8}\n")
    out.write("\nper day\n")
    for day, codes in summary["per_day"].items():
        out.write(f"  {day}  " + "  ".join(f"{c} {n}" for c, n in codes.items()) + "\n")


def main(argv):
    parser = argparse.ArgumentParser(description="Summarise a Tamblor analytics file (JSON lines).")
    parser.add_argument("file", help="tracking.jsonl or attribution.jsonl ('-' for standard input)")
    parser.add_argument("--json", action="store_true", help="print the figures as JSON")
    args = parser.parse_args(argv)
    try:
        stream = sys.stdin if args.file == "-" else open(args.file, encoding="utf-8", errors="replace")
    except OSError as e:
        print(f"summarize: cannot read {args.file}: {e.strerror}", file=sys.stderr)
        return 1
    with stream:
        summary = summarize(stream)
    if args.json:
        json.dump(summary, sys.stdout, ensure_ascii=False, indent=2)
        sys.stdout.write("\n")
    else:
        print_table(summary, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
