"""The Pillow pipeline the agent's screenshot step is measured against.

pillow_pipeline.py <raw RGB file> <width> <height> <target width> <target height>
Reads the pixels into memory, prints "ready", then runs one round for each
line read from standard input and answers "<milliseconds> <bytes>". A round is
a LANCZOS resize (none when the size already fits) and a baseline JPEG at
quality 75 with optimised tables, into memory.
"""
import io
import sys
import time

from PIL import Image


def main():
    path, w, h, tw, th = sys.argv[1], *map(int, sys.argv[2:6])
    with open(path, "rb") as f:
        image = Image.frombytes("RGB", (w, h), f.read())
    print("ready", flush=True)
    for _ in sys.stdin:
        start = time.perf_counter()
        out = image if (tw, th) == (w, h) else image.resize((tw, th), Image.LANCZOS)
        buffer = io.BytesIO()
        out.save(buffer, "JPEG", quality=75, optimize=True)
        elapsed = (time.perf_counter() - start) * 1000.0
        print(f"{elapsed:.3f} {buffer.tell()}", flush=True)


if __name__ == "__main__":
    main()
