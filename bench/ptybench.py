#!/usr/bin/env python3
"""ptybench.py: times full-screen terminal programs through a pseudo-terminal.

  ptybench.py start [options] -- COMMAND...   spawn -> condition, spawn -> last byte
  ptybench.py key   [options] -- COMMAND...   key -> condition, key -> last byte, bytes

A condition is "screen:TEXT" (TEXT on the emulated screen), "raw:TEXT" (TEXT in the
output bytes) or "quiet" (no output for --quiet-ms). "Last byte" is the time of the last
output before the program went quiet; the quiet window itself is not counted. Keys are
text with {Name} for special keys: {Enter} {Esc} {Tab} {Up} {Down} {Left} {Right} {Home}
{End} {PgUp} {PgDn} {F1}..{F12}. Standard library only; Linux.
"""
import argparse
import fcntl
import json
import os
import re
import select
import signal
import statistics
import struct
import sys
import termios
import time

CSI_KEYS = {"Up": "A", "Down": "B", "Right": "C", "Left": "D", "Home": "H", "End": "F"}
OTHER_KEYS = {
    "Enter": "\r", "Esc": "\x1b", "Tab": "\t", "Space": " ", "Backspace": "\x7f",
    "PgUp": "\x1b[5~", "PgDn": "\x1b[6~", "Insert": "\x1b[2~", "Delete": "\x1b[3~",
    "F1": "\x1bOP", "F2": "\x1bOQ", "F3": "\x1bOR", "F4": "\x1bOS", "F5": "\x1b[15~",
    "F6": "\x1b[17~", "F7": "\x1b[18~", "F8": "\x1b[19~", "F9": "\x1b[20~", "F10": "\x1b[21~",
    "F11": "\x1b[23~", "F12": "\x1b[24~",
}


def key_bytes(keys, app_cursor):
    out = ""
    for name, text in re.findall(r"\{(\w+)\}|([^{]+|\{)", keys):
        if not name:
            out += text
        elif name in CSI_KEYS:
            out += ("\x1bO" if app_cursor else "\x1b[") + CSI_KEYS[name]
        elif name in OTHER_KEYS:
            out += OTHER_KEYS[name]
        else:
            raise SystemExit(f"ptybench: unknown key {{{name}}}")
    return out.encode()


class Screen:
    """Enough of a VT100/xterm to read text off the screen and answer its queries."""

    SEQ = re.compile(rb"\x1b\[([\x30-\x3f]*)([\x20-\x2f]*)([\x40-\x7e])|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)"
                     rb"|\x1b[()*+].|\x1b[\x20-\x2f]*[\x30-\x7e]|[\x00-\x1f]|[^\x00-\x1f\x1b]+", re.S)

    def __init__(self, rows, cols):
        self.rows, self.cols = rows, cols
        self.grid = [[" "] * cols for _ in range(rows)]
        self.row = self.col = 0
        self.top, self.bottom = 0, rows - 1
        self.saved = (0, 0)
        self.app_cursor = False
        self.pending = b""

    def text(self):
        return "\n".join("".join(r) for r in self.grid)

    # What a read may cut off at its end: an escape sequence without its final byte, or
    # the first bytes of a UTF-8 character.
    TAIL = re.compile(rb"(\x1b(\[[\x30-\x3f]*[\x20-\x2f]*|\][^\x07\x1b]*\x1b?|[()*+\x20-\x2f]*)?"
                      rb"|[\xc0-\xff][\x80-\xbf]{0,2})\Z", re.S)

    def feed(self, data, reply):
        data = self.pending + data
        tail = self.TAIL.search(data[-64:])
        cut = len(data) - len(tail.group(0)) if tail and not self.complete_utf8(tail.group(0)) else len(data)
        data, self.pending = data[:cut], data[cut:]
        for m in self.SEQ.finditer(data):
            chunk = m.group(0)
            if m.group(3) is not None:
                self.csi(m.group(1).decode(), m.group(3).decode(), reply)
            elif chunk in (b"\x1b7", b"\x1b8"):
                if chunk == b"\x1b7":
                    self.saved = (self.row, self.col)
                else:
                    self.row, self.col = self.saved
            elif len(chunk) == 1 and chunk < b"\x20":
                self.control(chunk)
            elif chunk[:1] != b"\x1b":
                self.put(chunk)

    @staticmethod
    def complete_utf8(tail):
        if not tail or tail[0] < 0xC0:
            return False
        need = 2 if tail[0] < 0xE0 else 3 if tail[0] < 0xF0 else 4
        return len(tail) >= need

    def put(self, raw):
        text = raw.decode("utf-8", "ignore")
        for ch in text:
            if self.col >= self.cols:
                self.col = 0
                self.linefeed()
            self.grid[self.row][self.col] = ch
            self.col += 1

    def control(self, c):
        if c == b"\r":
            self.col = 0
        elif c == b"\n":
            self.linefeed()
        elif c == b"\b":
            self.col = max(0, self.col - 1)
        elif c == b"\t":
            self.col = min(self.cols - 1, (self.col // 8 + 1) * 8)

    def linefeed(self):
        if self.row == self.bottom:
            self.scroll_up(1)
        elif self.row < self.rows - 1:
            self.row += 1

    def scroll_up(self, n, at=None):
        at = self.top if at is None else at
        for _ in range(n):
            del self.grid[at]
            self.grid.insert(self.bottom, [" "] * self.cols)

    def scroll_down(self, n, at=None):
        at = self.top if at is None else at
        for _ in range(n):
            del self.grid[self.bottom]
            self.grid.insert(at, [" "] * self.cols)

    def csi(self, params, final, reply):
        private = params[:1] in ("?", ">", "<", "=")
        nums = [int(p) if p.isdigit() else 0 for p in params.lstrip("?><=").split(";")]
        n = nums[0] or 1
        if params.startswith("?") and final in "hl":
            if "1" in params.lstrip("?").split(";"):
                self.app_cursor = final == "h"
            return
        if final == "n" and nums[0] == 6:
            reply(f"\x1b[{self.row + 1};{self.col + 1}R".encode())
        elif final == "n" and nums[0] == 5:
            reply(b"\x1b[0n")
        elif final == "c" and params.startswith(">"):
            reply(b"\x1b[>0;0;0c")
        elif final == "c" and not private:
            reply(b"\x1b[?62;22c")
        elif private:
            return
        elif final in "Hf":
            self.row = min(self.rows - 1, max(1, nums[0]) - 1)
            self.col = min(self.cols - 1, max(1, nums[1] if len(nums) > 1 else 1) - 1)
        elif final == "A":
            self.row = max(0, self.row - n)
        elif final == "B":
            self.row = min(self.rows - 1, self.row + n)
        elif final == "C":
            self.col = min(self.cols - 1, self.col + n)
        elif final == "D":
            self.col = max(0, self.col - n)
        elif final == "G":
            self.col = min(self.cols - 1, n - 1)
        elif final == "d":
            self.row = min(self.rows - 1, n - 1)
        elif final == "J":
            rows = {0: range(self.row + 1, self.rows), 1: range(0, self.row)}.get(nums[0], range(self.rows))
            self.erase_line(nums[0] if nums[0] < 2 else 2)
            for r in rows:
                self.grid[r] = [" "] * self.cols
        elif final == "K":
            self.erase_line(nums[0])
        elif final == "X":
            for c in range(self.col, min(self.cols, self.col + n)):
                self.grid[self.row][c] = " "
        elif final == "r":
            self.top = max(1, nums[0]) - 1 if nums[0] else 0
            self.bottom = (nums[1] if len(nums) > 1 and nums[1] else self.rows) - 1
            self.row = self.col = 0
        elif final == "S":
            self.scroll_up(n)
        elif final == "T":
            self.scroll_down(n)
        elif final == "L" and self.top <= self.row <= self.bottom:
            self.scroll_down(n, self.row)
        elif final == "M" and self.top <= self.row <= self.bottom:
            self.scroll_up(n, self.row)

    def erase_line(self, mode):
        line = self.grid[self.row]
        span = {0: range(self.col, self.cols), 1: range(0, self.col + 1)}.get(mode, range(self.cols))
        for c in span:
            line[c] = " "


class Run:
    """One program on a fresh pty; every chunk it writes is stamped as it is read."""

    def __init__(self, argv, cwd, env, rows, cols):
        self.screen = Screen(rows, cols)
        self.raw = b""
        self.spawned = time.perf_counter()
        pid, fd = os.forkpty()
        if pid == 0:
            try:
                if cwd:
                    os.chdir(cwd)
                    # As a shell starts it: programs that keep a linked path (nnn) start
                    # where PWD says, not where the harness itself stands.
                    env = dict(env, PWD=os.path.abspath(cwd))
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self.alive = True

    def send(self, data):
        os.write(self.fd, data)

    def read(self, timeout):
        """One chunk within timeout seconds: (time, bytes), or None when quiet or ended."""
        if not self.alive:
            return None
        ready, _, _ = select.select([self.fd], [], [], max(0.0, timeout))
        if not ready:
            return None
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            data = b""
        stamp = time.perf_counter()
        if not data:
            self.alive = False
            return None
        self.raw += data
        self.screen.feed(data, self.send)
        return stamp, data

    def wait(self, cond, start, timeout, quiet):
        """Reads until cond holds and then until quiet: (cond time, last byte time, bytes)."""
        deadline = time.perf_counter() + timeout
        cond_at = last = None
        count = 0
        mark = len(self.raw)
        if cond != "quiet" and self.holds(cond, mark):
            cond_at = start
        while time.perf_counter() < deadline:
            got = self.read(quiet if cond_at is not None or cond == "quiet" else deadline - time.perf_counter())
            if got is None:
                if cond == "quiet" or cond_at is not None or not self.alive:
                    break
                continue
            last, data = got
            count += len(data)
            if cond_at is None and cond != "quiet" and self.holds(cond, mark):
                cond_at = last
        if cond != "quiet" and cond_at is None:
            raise TimeoutError(f"{cond!r} did not come")
        ms = lambda t: None if t is None else (t - start) * 1000.0
        return ms(cond_at), ms(last if last is not None else start), count

    def holds(self, cond, mark):
        kind, _, text = cond.partition(":")
        if kind == "screen":
            return text in self.screen.text()
        if kind == "raw":
            return text.encode() in self.raw[mark:]
        raise SystemExit(f"ptybench: unknown condition {cond!r}")

    def finish(self, quit_keys):
        if quit_keys and self.alive:
            self.send(key_bytes(quit_keys, self.screen.app_cursor))
        deadline = time.perf_counter() + 5
        reaped = False
        while not reaped and time.perf_counter() < deadline:
            if self.alive:
                self.read(0.05)
            else:
                time.sleep(0.01)
            reaped = os.waitpid(self.pid, os.WNOHANG)[0] != 0
        if not reaped:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        os.close(self.fd)


def one_run(args, env):
    quiet = args.quiet_ms / 1000.0
    run = Run(args.command, args.cwd, env, args.rows, args.cols)
    try:
        if args.mode == "start":
            cond, last, count = run.wait(args.until, run.spawned, args.timeout, quiet)
        else:
            run.wait(args.ready, run.spawned, args.timeout, quiet)
            if args.setup:
                run.send(key_bytes(args.setup, run.screen.app_cursor))
                run.wait("quiet", time.perf_counter(), args.timeout, quiet)
            keys = key_bytes(args.key, run.screen.app_cursor)
            start = time.perf_counter()
            run.send(keys)
            cond, last, count = run.wait(args.until, start, args.timeout, quiet)
    finally:
        run.finish(args.quit)
    return {"cond_ms": cond, "last_byte_ms": last, "bytes": count}


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("mode", choices=["start", "key"])
    p.add_argument("--label", default=None)
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--warmup", type=int, default=1)
    p.add_argument("--cwd")
    p.add_argument("--env", action="append", default=[], help="NAME=value for the program")
    p.add_argument("--rows", type=int, default=25)
    p.add_argument("--cols", type=int, default=80)
    p.add_argument("--ready", default="quiet", help="key mode: what to wait for before the key")
    p.add_argument("--setup", default="", help="key mode: keys sent (and waited out) before the key")
    p.add_argument("--key", default="", help="key mode: the key that is timed")
    p.add_argument("--until", default="quiet")
    p.add_argument("--quit", default="", help="keys that end the program")
    p.add_argument("--quiet-ms", type=float, default=150.0)
    p.add_argument("--timeout", type=float, default=20.0)
    p.add_argument("--json", help="appends one JSON line of this series' runs")
    p.add_argument("command", nargs="+")
    args = p.parse_args()
    if args.mode == "key" and not args.key:
        p.error("key mode needs --key")
    label = args.label or os.path.basename(args.command[0])
    env = dict(os.environ)
    env.setdefault("TERM", "xterm-256color")
    for item in args.env:
        name, _, value = item.partition("=")
        env[name] = value

    runs = []
    for i in range(args.warmup + args.runs):
        r = one_run(args, env)
        if i >= args.warmup:
            runs.append(r)
    if args.json:
        with open(args.json, "a") as out:
            out.write(json.dumps({"label": label, "mode": args.mode, "runs": runs}) + "\n")
    if not os.environ.get("PTYBENCH_NOHEADER"):
        print(f"{'label':36} {'runs':>4} {'cond ms':>9} {'last ms':>9} {'bytes':>8}   (medians)")
    med = lambda key: statistics.median(v) if (v := [r[key] for r in runs if r[key] is not None]) else float("nan")
    print(f"{label:36} {len(runs):4} {med('cond_ms'):9.1f} {med('last_byte_ms'):9.1f} {med('bytes'):8.0f}")


if __name__ == "__main__":
    main()
