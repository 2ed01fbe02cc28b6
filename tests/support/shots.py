"""Screenshots of an X display (ImageMagick's import) and PNG files, read as 0xRRGGBB
pixels."""

import subprocess


class Shot:
    """The pixels of a PNG file: width, height, data (RGB bytes, row by row) and at(x, y)."""

    def __init__(self, path):
        self.path = path
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        # P6 header: magic, width, height, maximum value, each followed by white space.
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while ppm[pos:pos + 1] and not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1:]

    @classmethod
    def take(cls, path, env=None):
        """The whole display (DISPLAY of env, or of this process), kept as path."""
        subprocess.run(["import", "-window", "root", path], check=True, capture_output=True,
                       env=env)
        return cls(path)

    def at(self, x, y):
        """The colour at (x, y); None off the picture."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = 3 * (y * self.width + x)
        return self.data[i] << 16 | self.data[i + 1] << 8 | self.data[i + 2]
