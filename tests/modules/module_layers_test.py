#!/usr/bin/env python3
"""The layers check on small game trees written for each case."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import module_layers  # noqa: E402


class ModuleCyclesTest(unittest.TestCase):
    def check(self, files):
        """Writes files ({path: text}) into a fresh game folder; returns the exit code and
        what the check printed."""
        with tempfile.TemporaryDirectory() as game:
            for path, text in files.items():
                os.makedirs(os.path.join(game, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(game, path), "w", encoding="utf-8") as f:
                    f.write(text)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = module_layers.main(["module_layers.py", game])
            return code, out.getvalue()

    def test_a_cycle_through_a_header_and_its_own_source_is_one_module_cycle(self):
        # No file includes itself round, but rules/deal's source needs display/hand and
        # display/hand's header needs rules/deal.
        code, out = self.check({
            "rules/deal.h": "#pragma once\n",
            "rules/deal.cpp": '#include "game/rules/deal.h"\n#include "game/display/hand.h"\n',
            "display/hand.h": '#pragma once\n#include "game/rules/deal.h"\n',
            "display/hand.cpp": '#include "game/display/hand.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("display/hand -> rules/deal -> display/hand", out)

    def test_the_shortest_crossing_cycle_of_a_long_knot_is_named(self):
        code, out = self.check({
            "control/record.cpp": '#include "game/display/table.h"\n',
            "display/table.cpp": '#include "game/display/frame.h"\n',
            "display/frame.cpp": '#include "game/screens/about.h"\n#include "game/display/table.h"\n',
            "screens/about.cpp": '#  include "game/control/record.h"\n#include "game/screens/x.h"\n',
            "screens/x.h": '#include "game/control/record.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("5 modules of folders control, display, screens", out)
        self.assertIn(
            "for one: control/record -> display/table -> display/frame -> screens/about"
            " -> control/record", out)

    def test_a_cycle_inside_one_folder_and_a_chain_across_folders_pass(self):
        code, out = self.check({
            "rules/deal.cpp": '#include "game/rules/split.h"\n#include "game/display/hand.h"\n',
            "rules/split.cpp": '#include "game/rules/deal.h"\n#include "game/control/record.h"\n',
            "display/hand.cpp": '#include "game/control/record.h"\n#include <vector>\n',
            "control/record.cpp": '#include "cardovan_pictures.h"\n#include "game/rules/card.h"\n',
            "rules/card.h": "#include <cstdint>\n",
        })
        self.assertEqual(code, 0, out)
        self.assertIn("5 modules, no cycle", out)

    def test_commented_out_and_angle_includes_are_not_needs(self):
        code, out = self.check({
            "control/a.cpp": '// #include "game/input/b.h"\n#include <game/input/b.h>\n',
            "input/b.cpp": '#include "game/control/a.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_only_a_backends_main_may_include_game_code_from_the_platform(self):
        code, out = self.check({
            "control/program.h": "#pragma once\n",
            "platform/console.cpp": '#include "game/platform/machine.h"\n',
            "platform/sdl/main.cpp": '#include "game/control/program.h"\n',
            "platform/sdl/icon.cpp": '#include <vector>\n#include "game/icons/window_icon.h"\n',
            "platform/main.cpp": '#include "game/control/program.h"\n',
            "platform/web/view/main.cpp": '#include "game/display/table_view.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            "platform/main.cpp:1: the platform layer includes game code: game/control/program",
            "platform/sdl/icon.cpp:2: the platform layer includes game code: game/icons/window_icon",
            "platform/web/view/main.cpp:1: the platform layer includes game code:"
            " game/display/table_view",
        ])


if __name__ == "__main__":
    unittest.main()
