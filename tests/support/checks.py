"""Checks for the Python test scripts: a check raises Failure, which the script's top level
reports as its one FAIL line."""


class Failure(Exception):
    """What went wrong, in words for the FAIL line."""


def check(condition, what):
    if not condition:
        raise Failure(what)
