#!/usr/bin/env python3
"""End-to-end checks of the picture outputs against the real program.

    check_pictures.py MODE TRELVO DATA_DIR [--screenshots DIR]

MODE is one of
  browser      load the HTML page in headless Chromium from a file URL: one
               tree and one AVM per parse the console reported, no request
               but the page itself, no two labels of a tree drawn over each
               other, a table of contents that works at 500 sentences;
               screenshots of the PP attachment and of the coreference
  strict       parse the page with html5lib in strict mode; every id once,
               every link of the table of contents leads somewhere
  dot          render every Graphviz file with dot -Tsvg: no warning, and
               one file per tree the console showed
  interrupt    Ctrl-C in the middle of a long FILE PARSE leaves a complete
               page (needs html5lib)

A tool that is missing skips the check with a line saying so (exit 77).
"""
import argparse
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIP)


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


def run_trelvo(trelvo, data_dir, work, extra_args=(), commands=None):
    for name in os.listdir(data_dir):
        shutil.copy(os.path.join(data_dir, name), work)
    args = [trelvo, "--html", "page.html", "--trees-format", "dot", "--trees-dir", "trees"] + list(extra_args)
    stdin = commands if commands is not None else open(os.path.join(work, "commands"), "rb").read()
    result = subprocess.run(args, cwd=work, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=dict(os.environ, TRELVO_TRANSCRIPT="1"), timeout=300)
    if result.returncode != 0:
        fail("trelvo ended with status %d:\n%s" % (result.returncode, result.stderr.decode(errors="replace")))
    return result.stderr.decode("utf-8", errors="replace")


def console_sentences(console):
    """Per PARSE command of the console: (parses, trees shown, shown by a retry)."""
    sentences = []
    for block in console.split("Trelvo>")[1:]:
        first, _, rest = block.partition("\n")
        if not first.lower().startswith("parse "):
            continue
        parses = 0
        shown = 0
        retry = "**** Turning off" in rest or "**** Building" in rest
        match = re.search(r"^(\d+) parses? found(?: \((\d+) printed\))?$", rest, re.M)
        if match:
            shown = int(match.group(2) or match.group(1))
            if not retry:
                parses = int(match.group(1))
        sentences.append((parses, shown, retry))
    if not sentences:
        fail("the console shows no PARSE command")
    return sentences


def check_browser(args, work):
    import cdp_page
    chromium = cdp_page.find_chromium()
    if chromium is None:
        skip("chromium not found (set CHROMIUM or install Debian's chromium)")
    console = run_trelvo(args.trelvo, args.data, work)
    expected = console_sentences(console)
    # A long FILE PARSE run after the commands: the contents must stay usable.
    with open(os.path.join(work, "many.txt"), "w", encoding="utf-8") as out:
        for i in range(500):
            out.write(["Kim duerme", "perros duermen", "el perro duermen", "el hombre vio el perro"][i % 4] + "\n")
    page_url = "file://" + os.path.join(work, "page.html")
    browser = cdp_page.Browser(chromium)
    try:
        page = cdp_page.Page(browser)
        page.load(page_url)
        counted = page.evaluate("""(() => Array.from(document.querySelectorAll('section.sentence')).map(s => [
            s.id,
            s.querySelectorAll('figure.parse:not(.partial) svg.tree').length,
            s.querySelectorAll('figure.parse:not(.partial) .fs > table.avm').length,
            s.querySelectorAll('figure.partial svg.tree').length,
            document.querySelector('nav.toc a[href="#' + s.id + '"]') ?
                document.querySelector('nav.toc a[href="#' + s.id + '"]').nextElementSibling.textContent : null]))()""")
        if len(counted) != len(expected):
            fail("%d sentences on the page, %d on the console" % (len(counted), len(expected)))
        for (sid, trees, avms, partial, badge), (parses, shown, retry) in zip(counted, expected):
            want = (0, 0, shown) if retry else (shown, shown, 0)
            if (trees, avms, partial) != want or badge != str(parses):
                fail("%s: trees, AVMs, retried trees %s and count %s; the console says %s and %d"
                     % (sid, (trees, avms, partial), badge, want, parses))
        requests = page.requests()
        if requests != [page_url]:
            fail("the page made requests besides itself: %s" % requests)
        overlaps = page.evaluate("""(() => {
            const found = [];
            for (const svg of document.querySelectorAll('svg.tree')) {
                const boxes = Array.from(svg.querySelectorAll('text')).map(t => [t.getBBox(), t.textContent]);
                for (let i = 0; i < boxes.length; ++i)
                    for (let j = i + 1; j < boxes.length; ++j) {
                        const [a, ta] = boxes[i], [b, tb] = boxes[j];
                        if (a.x < b.x + b.width - 1 && b.x < a.x + a.width - 1 &&
                            a.y < b.y + b.height - 1 && b.y < a.y + a.height - 1)
                            found.push(svg.closest('section').id + ': ' + ta + ' / ' + tb);
                    }
            }
            return found; })()""")
        if overlaps:
            fail("labels drawn over each other: %s" % overlaps[:10])
        shared = page.evaluate("document.querySelectorAll('#s2 .tag').length")
        if shared != 2:
            fail("the coreference sentence shows %s boxed tags, not 2" % shared)
        fails = page.evaluate("document.querySelectorAll('figure.partial .fail').length")
        if fails < 1:
            fail("no FAIL value is highlighted in the retried tree")
        shots = args.screenshots or work
        os.makedirs(shots, exist_ok=True)
        page.screenshot(os.path.join(shots, "pp-attachment.png"), "#s1")
        page.screenshot(os.path.join(shots, "coreference.png"), "#s2-p1")

        # The big page: 500 sentences more, all in the contents, which
        # scrolls beside them.
        many_console = run_trelvo(args.trelvo, args.data, work, commands=(
            b"load grammar pictures\nload lexicon pictures\nset features off\nfile parse many.txt\nquit\n"))
        if "500 sentences read" not in many_console:
            fail("the FILE PARSE of 500 sentences did not run:\n" + many_console[-2000:])
        page.load(page_url)
        toc = page.evaluate("""(() => { const nav = document.querySelector('nav.toc');
            return [nav.querySelectorAll('li').length, document.querySelectorAll('section.sentence').length,
                    getComputedStyle(nav).position, nav.scrollHeight > nav.clientHeight,
                    nav.getBoundingClientRect().left < document.querySelector('main').getBoundingClientRect().left];
            })()""")
        if toc != [500, 500, "sticky", True, True]:
            fail("contents of the 500-sentence page: %s" % toc)
        page.screenshot(os.path.join(work, "many.png"))
    finally:
        browser.close()
    print("browser: %d sentences checked, 500-sentence page, screenshots in %s" % (len(expected), shots))


def strict_parse(path):
    try:
        import html5lib
    except ImportError:
        skip("Python's html5lib not found (Debian's python3-html5lib)")
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    with open(path, "rb") as f:
        try:
            return parser.parse(f)
        except html5lib.html5parser.ParseError as error:
            fail("%s is not strict HTML: %s" % (path, error))


def check_strict(args, work):
    run_trelvo(args.trelvo, args.data, work)
    tree = strict_parse(os.path.join(work, "page.html"))
    ids = [e.get("id") for e in tree.iter() if e.get("id")]
    if len(ids) != len(set(ids)):
        fail("ids used twice: %s" % sorted({i for i in ids if ids.count(i) > 1}))
    links = [e.get("href") for e in tree.iter("a")]
    missing = [h for h in links if not h.startswith("#") or h[1:] not in ids]
    if missing or not links:
        fail("links that lead nowhere: %s" % missing)
    for e in tree.iter():
        if e.tag in ("script", "link", "img", "iframe", "object") or e.get("src"):
            fail("the page loads something: <%s>" % e.tag)
    print("strict: %d ids, %d links" % (len(ids), len(links)))


def check_dot(args, work):
    dot = shutil.which("dot")
    if dot is None:
        skip("dot not found (Debian's graphviz)")
    console = run_trelvo(args.trelvo, args.data, work)
    expected = []
    for number, (_, shown, _) in enumerate(console_sentences(console), 1):
        expected += ["s%04d-p%d.dot" % (number, tree) for tree in range(1, shown + 1)]
    files = sorted(os.path.basename(f) for f in glob.glob(os.path.join(work, "trees", "*.dot")))
    if files != sorted(expected):
        fail("tree files %s, expected %s" % (files, sorted(expected)))
    for name in files:
        result = subprocess.run([dot, "-Tsvg", os.path.join(work, "trees", name)], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60)
        if result.returncode != 0 or result.stderr or b"<svg" not in result.stdout:
            fail("dot -Tsvg %s: status %d: %s" % (name, result.returncode, result.stderr.decode(errors="replace")))
    print("dot: %d files rendered without a warning" % len(files))


def check_interrupt(args, work):
    for name in os.listdir(args.data):
        shutil.copy(os.path.join(args.data, name), work)
    # Each sentence is ambiguous enough to take a while.
    long_sentence = "Kim vio el perro" + " con un telescopio en el parque" * 4
    with open(os.path.join(work, "long.txt"), "w", encoding="utf-8") as out:
        out.write((long_sentence + "\n") * 400)
    console_file = open(os.path.join(work, "console.txt"), "w+b")
    process = subprocess.Popen([args.trelvo, "--html", "page.html"], cwd=work, stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=console_file,
                               env=dict(os.environ, TRELVO_TRANSCRIPT="1"))
    process.stdin.write(b"load grammar pictures\nload lexicon pictures\nset features off\nfile parse long.txt\n")
    process.stdin.flush()
    page = os.path.join(work, "page.html")
    deadline = time.time() + 120
    while True:
        if os.path.exists(page):
            with open(page, "rb") as f:
                if f.read().count(b'<section class="sentence"') >= 3:
                    break
        if time.time() > deadline or process.poll() is not None:
            process.kill()
            fail("the run wrote fewer than 3 sentences")
        time.sleep(0.05)
    process.send_signal(signal.SIGINT)
    process.stdin.write(b"quit\n")
    process.stdin.close()
    process.wait(timeout=60)
    console_file.seek(0)
    console = console_file.read().decode(errors="replace")
    console_file.close()
    if "RETURNING TO Trelvo COMMAND PROCESSING" not in console:
        fail("the interrupt did not stop the FILE PARSE:\n" + console[-2000:])
    tree = strict_parse(page)
    sections = [e for e in tree.iter("section")]
    entries = [e for e in tree.iter("li")]
    if not (3 <= len(sections) < 400) or len(entries) != len(sections):
        fail("%d sentences and %d contents entries after the interrupt" % (len(sections), len(entries)))
    print("interrupt: the page holds %d complete sentences" % len(sections))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["browser", "strict", "dot", "interrupt"])
    parser.add_argument("trelvo")
    parser.add_argument("data")
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    args.trelvo = os.path.abspath(args.trelvo)
    args.data = os.path.abspath(args.data)
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    work = tempfile.mkdtemp(prefix="trelvo-pictures-")
    try:
        {"browser": check_browser, "strict": check_strict, "dot": check_dot,
         "interrupt": check_interrupt}[args.mode](args, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
