#!/usr/bin/python3
"""The page as a phone first meets it: Lighthouse 12's mobile profile (slow 4G and a processor
four times slower, simulated) on the site served compressed, as any static host serves it, by
the bench's own small server, beside a floor page that instantiates the same module and shows
one line of text. Prints the median of each figure over the runs, and where the page's largest
paint and its long tasks come from.

    bench/web/lighthouse_bench.py SITE [RUNS]

Lighthouse is pinned (npm lighthouse@12.2.3, the last that runs on Debian's node) and installed
into build/lighthouse the first time; it drives Debian's chromium (CHROME_PATH)."""
import gzip
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
LIGHTHOUSE_VERSION = '12.2.3'
LIGHTHOUSE_HOME = os.environ.get('CP_LIGHTHOUSE', os.path.join(ROOT, 'build', 'lighthouse'))
TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
         '.wasm': 'application/wasm', '.png': 'image/png', '.jpg': 'image/jpeg', '.webp': 'image/webp',
         '.webmanifest': 'application/manifest+json', '.json': 'application/json'}
COMPRESSED = ('.html', '.js', '.css', '.wasm', '.webmanifest', '.json')

FLOOR_HTML = '''<!doctype html><html lang="zh-CN"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="description" content="floor"><title>floor</title></head>
<body><p id="line">正在载入…</p><script src="floor.js" defer></script></body></html>'''
# The page's own module instantiated, every import a function that does nothing; then one line.
FLOOR_JS = '''var nothing = new Proxy({}, {get: function () { return function () { return 0; }; }});
var imports = new Proxy({}, {get: function () { return nothing; }});
WebAssembly.instantiateStreaming(fetch('captcha-prank.wasm'), imports).then(function () {
  document.getElementById('line').textContent = '验证码恶搞生成器：模块已就绪';
});'''

FIGURES = [
    ('performance score', lambda r: r['categories']['performance']['score'], '{:.2f}'),
    ('first contentful paint (s)', lambda r: r['audits']['first-contentful-paint']['numericValue'] / 1000, '{:.1f}'),
    ('largest contentful paint (s)', lambda r: r['audits']['largest-contentful-paint']['numericValue'] / 1000, '{:.1f}'),
    ('total blocking time (ms)', lambda r: r['audits']['total-blocking-time']['numericValue'], '{:,.0f}'),
    ('time to interactive (s)', lambda r: r['audits']['interactive']['numericValue'] / 1000, '{:.1f}'),
    ('bytes moved (KiB)', lambda r: r['audits']['total-byte-weight']['numericValue'] / 1024, '{:,.0f}'),
    ('script start-up work (s)', lambda r: r['audits']['bootup-time']['numericValue'] / 1000, '{:.1f}'),
    ('accessibility', lambda r: r['categories']['accessibility']['score'], '{:.2f}'),
    ('best practices', lambda r: r['categories']['best-practices']['score'], '{:.2f}'),
    ('SEO', lambda r: r['categories']['seo']['score'], '{:.2f}'),
]


def lighthouse():
    program = os.path.join(LIGHTHOUSE_HOME, 'node_modules', '.bin', 'lighthouse')
    if not os.path.exists(program):
        os.makedirs(LIGHTHOUSE_HOME, exist_ok=True)
        subprocess.run(['npm', 'install', '--prefix', LIGHTHOUSE_HOME, '--no-audit', '--no-fund',
                        'lighthouse@' + LIGHTHOUSE_VERSION], check=True)
    return program


class CompressingServer:
    """A folder served as a static host serves it: gzip where the browser takes it, each type
    named (WebAssembly as application/wasm, for streaming compilation)."""

    def __init__(self, folder):
        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                path = self.path.split('?')[0]
                if path.endswith('/'):
                    path += 'index.html'
                file = os.path.normpath(os.path.join(folder, path.lstrip('/')))
                if not file.startswith(os.path.abspath(folder)) or not os.path.isfile(file):
                    self.send_error(404)
                    return
                with open(file, 'rb') as f:
                    body = f.read()
                extension = os.path.splitext(file)[1]
                self.send_response(200)
                self.send_header('Content-Type', TYPES.get(extension, 'application/octet-stream'))
                if extension in COMPRESSED and 'gzip' in self.headers.get('Accept-Encoding', ''):
                    body = gzip.compress(body, 6)
                    self.send_header('Content-Encoding', 'gzip')
                self.send_header('Content-Length', str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def run(program, url, work, index):
    output = os.path.join(work, 'report-%s.json' % index)
    flags = ('--headless=new --no-sandbox --disable-gpu --lang=zh-CN '
             '--host-resolver-rules="MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"')
    environment = dict(os.environ, CHROME_PATH=os.environ.get('CHROME_PATH', '/usr/bin/chromium'))
    subprocess.run([program, url, '--output=json', '--output-path=' + output, '--quiet',
                    '--only-categories=performance,accessibility,best-practices,seo',
                    '--chrome-flags=' + flags], check=True, env=environment)
    with open(output) as f:
        return json.load(f)


def floor_site(site, work):
    """The floor page in a folder of its own, beside the page's module."""
    floor = os.path.join(work, 'floor')
    os.mkdir(floor)
    shutil.copy(os.path.join(site, 'captcha-prank.wasm'), floor)
    for name, text in (('index.html', FLOOR_HTML), ('floor.js', FLOOR_JS)):
        with open(os.path.join(floor, name), 'w') as f:
            f.write(text)
    return floor


def medians(reports):
    return [statistics.median(figure(report) for report in reports) for _, figure, _ in FIGURES]


def diagnosis(report):
    """Where the last run's largest paint and long tasks came from."""
    audits = report['audits']
    lines = []
    element = audits.get('largest-contentful-paint-element', {}).get('details', {})
    for item in element.get('items', []):
        for node in item.get('items', []):
            if isinstance(node, dict) and 'node' in node:
                lines.append('largest paint: ' + node['node'].get('snippet', '?'))
            elif isinstance(node, dict) and node.get('phase'):
                lines.append('  %s: %.0f ms' % (node['phase'], node.get('timing', 0)))
    for task in audits.get('long-tasks', {}).get('details', {}).get('items', [])[:8]:
        lines.append('long task: %.0f ms at %.0f ms, %s' % (task['duration'], task.get('startTime', 0),
                                                           task.get('url', '?')))
    for item in audits.get('failed', {}).get('details', {}).get('items', []):
        lines.append(str(item))
    for category in ('accessibility', 'best-practices', 'seo'):
        for reference in report['categories'][category]['auditRefs']:
            audit = audits[reference['id']]
            if reference.get('weight', 0) > 0 and audit.get('score') is not None and audit['score'] < 1:
                lines.append('%s: %s failed' % (category, reference['id']))
    return lines


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    program = lighthouse()
    work = tempfile.mkdtemp()
    try:
        floor = floor_site(site, work)
        columns = {}
        last = {}
        for name, folder in (('page', site), ('floor', floor)):
            server = CompressingServer(folder)
            try:
                reports = [run(program, server.url, work, '%s-%d' % (name, i)) for i in range(runs)]
            finally:
                server.stop()
            columns[name] = medians(reports)
            last[name] = reports[-1]
        print('| median of %d runs | the page | the floor |' % runs)
        print('|---|---|---|')
        for (label, _, form), page, floor_figure in zip(FIGURES, columns['page'], columns['floor']):
            print('| %s | %s | %s |' % (label, form.format(page), form.format(floor_figure)))
        print()
        for line in diagnosis(last['page']):
            print(line)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
