#!/usr/bin/env python3
"""Fails when the game's modules include one another in a cycle that crosses folders, or
when a file of the platform layer includes game code.

A module is a header and its source: game/rules/deal.h and game/rules/deal.cpp are the one
module rules/deal. Module A needs module B when a file of A includes "game/<B>.h". A cycle of
modules inside one folder (the rules calling one another as the game's rules do) is allowed;
a cycle that leaves its folder ties the folders together, so that none of them can be read,
tested or changed alone, and is reported with one such cycle spelled out.

The platform layer (game/platform) serves the game and knows nothing of it: none of its files
may include a file of the game outside game/platform, except a backend's main.cpp
(game/platform/<backend>/main.cpp), where a program puts the game and its machine together.
Each such include is reported with its file and line.

Usage: module_layers.py GAME_DIR
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([^"]+)\.(?:h|cpp)"')
SOURCE_SUFFIXES = (".h", ".cpp")


def module_of(relative_path):
    return os.path.splitext(relative_path)[0].replace(os.sep, "/")


def folder_of(module):
    return module.rsplit("/", 1)[0] if "/" in module else ""


def read_needs(game_dir):
    """Each module of game_dir and the set of modules it includes."""
    needs = collections.defaultdict(set)
    for directory, _, files in os.walk(game_dir):
        for name in files:
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            module = module_of(os.path.relpath(path, game_dir))
            needs[module]  # a module that includes nothing is still one
            with open(path, encoding="utf-8", errors="replace") as source:
                for line in source:
                    match = INCLUDE.match(line)
                    if match and match.group(1) != module:
                        needs[module].add(match.group(1))
    return needs


def is_composition_root(relative_path):
    parts = relative_path.replace(os.sep, "/").split("/")
    return len(parts) == 3 and parts[0] == "platform" and parts[2] == "main.cpp"


def platform_includes_of_game(game_dir):
    """(file, line number, included module) for each include of game code by the platform."""
    found = []
    platform_dir = os.path.join(game_dir, "platform")
    for directory, _, files in os.walk(platform_dir):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, game_dir).replace(os.sep, "/")
            if is_composition_root(relative):
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if match and not match.group(1).startswith("platform/"):
                        found.append((relative, number, match.group(1)))
    return sorted(found)


def strongly_connected(needs):
    """The graph's strongly connected components (iterative Tarjan)."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for root in sorted(needs):
        if root in index:
            continue
        work = [(root, iter(sorted(needs.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, successors = work[-1]
            advanced = False
            for successor in successors:
                if successor not in index:
                    index[successor] = low[successor] = counter
                    counter += 1
                    stack.append(successor)
                    on_stack.add(successor)
                    work.append((successor, iter(sorted(needs.get(successor, ())))))
                    advanced = True
                    break
                if successor in on_stack:
                    low[node] = min(low[node], index[successor])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                components.append(sorted(component))
    return components


def shortest_path(needs, start, goal, allowed):
    previous = {start: None}
    queue = collections.deque([start])
    while queue:
        node = queue.popleft()
        if node == goal:
            path = []
            while node is not None:
                path.append(node)
                node = previous[node]
            return path[::-1]
        for successor in sorted(needs.get(node, ())):
            if successor in allowed and successor not in previous:
                previous[successor] = node
                queue.append(successor)
    return None


def crossing_cycles(needs):
    """For each component that spans folders: its modules and its shortest crossing cycle."""
    found = []
    for component in strongly_connected(needs):
        if len({folder_of(module) for module in component}) < 2:
            continue
        members = set(component)
        best = None
        for module in component:
            for successor in sorted(needs[module]):
                if successor in members and folder_of(successor) != folder_of(module):
                    back = shortest_path(needs, successor, module, members)
                    cycle = [module] + back
                    if best is None or len(cycle) < len(best):
                        best = cycle
        found.append((component, best))
    return found


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: module_layers.py GAME_DIR", file=sys.stderr)
        return 2
    needs = read_needs(argv[1])
    problems = crossing_cycles(needs)
    for component, cycle in problems:
        print(f"{len(component)} modules of folders "
              f"{', '.join(sorted({folder_of(m) for m in component}))} include one another: "
              f"{' '.join(component)}")
        print(f"  for one: {' -> '.join(cycle)}")
    leaks = platform_includes_of_game(argv[1])
    for path, number, module in leaks:
        print(f"{path}:{number}: the platform layer includes game code: game/{module}")
    if problems or leaks:
        return 1
    print(f"{len(needs)} modules, no cycle of includes crosses a folder, "
          "the platform layer includes no game code")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
