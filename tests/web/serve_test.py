#!/usr/bin/python3
"""web/tools/serve.py serves the page's own files and nothing else: not what a symbolic link leads
to outside its folder, not a listing of a folder.
  serve_test.py SOURCE_DIR"""
import pathlib
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

SOURCE = pathlib.Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None
POLICY = "default-src 'self'"


class ServeTest(unittest.TestCase):
    def setUp(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        root = pathlib.Path(work.name)
        page = root / "page"
        (page / "assets").mkdir(parents=True)
        (page / "index.html").write_text(
            f'<meta http-equiv="Content-Security-Policy" content="{POLICY}">', encoding="utf-8")
        (page / "assets" / "app.js").write_text("export {};\n", encoding="utf-8")
        (root / "secret.txt").write_text("not the page's\n", encoding="utf-8")
        (page / "leak.txt").symlink_to(root / "secret.txt")
        (page / "outside").symlink_to(root)
        (page / "inner.js").symlink_to(page / "assets" / "app.js")
        server = subprocess.Popen([sys.executable, str(SOURCE / "web/tools/serve.py"), str(page), "0"],
                                  stdout=subprocess.PIPE, text=True)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        self.address = server.stdout.readline().strip()

    def status(self, path):
        try:
            with urllib.request.urlopen(self.address + path) as answer:
                self.assertEqual(answer.headers["Content-Security-Policy"], POLICY)
                return answer.status
        except urllib.error.HTTPError as error:
            return error.code

    def test_serves_the_page_and_nothing_else(self):
        cases = [
            ("/", 200, "the page"),
            ("/index.html", 200, "the page by its name"),
            ("/assets/app.js", 200, "a file in a folder of the page"),
            ("/inner.js", 200, "a link to a file of the page"),
            ("/leak.txt", 404, "a link to a file outside"),
            ("/outside/secret.txt", 404, "a file through a link to a folder outside"),
            ("/outside/", 404, "a folder outside, through a link"),
            ("/assets/", 404, "a folder's listing"),
            ("/../secret.txt", 404, "a path climbing out"),
            ("/missing.js", 404, "no such file"),
        ]
        for path, expected, what in cases:
            with self.subTest(what):
                self.assertEqual(self.status(path), expected, path)


if __name__ == "__main__":
    unittest.main()
