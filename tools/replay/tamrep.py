"""Reads and writes Tamblor's replay records (.tamrep) for tools and tests.

A record is a two-line header ("TAMBLOR REPLAY 2", "build <id>") followed by chunks, each a line
"chunk <packed> <raw> <md5 of packed>" and that many bytes of a zlib-packed JSON object. The first
chunk holds "start"; the next ones the frames played ("steps", "inputs", "app", "outside",
"checkpoints") in order; "notes" and "end" close it. A record without "end" is a cut run.
"""
import hashlib
import json
import zlib

MAGIC = b"TAMBLOR REPLAY 2"
LISTS = ("steps", "inputs", "app", "outside", "checkpoints")


def read_chunks(path):
    """The header's build id and the whole chunks, as JSON objects (a cut tail is left out)."""
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\n", 2)
    if len(lines) < 3 or lines[0] != MAGIC or not lines[1].startswith(b"build "):
        raise ValueError(f"{path} is not a replay record")
    build, rest, chunks = lines[1][6:].decode(), lines[2], []
    while rest:
        line, sep, after = rest.partition(b"\n")
        if not sep:
            break
        word, packed_size, _raw, digest = line.decode().split()
        packed = after[: int(packed_size)]
        if word != "chunk" or len(packed) < int(packed_size):
            break
        if hashlib.md5(packed).hexdigest() != digest:
            raise ValueError(f"{path} is damaged")
        chunks.append(json.loads(zlib.decompress(packed)))
        rest = after[int(packed_size):]
    return build, chunks


def read_body(path):
    """The record as one object: start, the lists joined, notes and end (None when cut)."""
    build, chunks = read_chunks(path)
    body = {key: [] for key in LISTS}
    body.update(start=None, notes={}, end=None, build=build)
    for chunk in chunks:
        for key, value in chunk.items():
            if key in LISTS:
                body[key].extend(value)
            elif key == "notes":
                body["notes"].update(value)
            else:
                body[key] = value
    return body


def _chunk(obj):
    raw = json.dumps(obj).encode()
    packed = zlib.compress(raw)
    return f"chunk {len(packed)} {len(raw)} {hashlib.md5(packed).hexdigest()}\n".encode() + packed


def write_body(path, body):
    """Writes a record from read_body's form (one chunk of frames)."""
    out = MAGIC + b"\nbuild " + body["build"].encode() + b"\n" + _chunk({"start": body["start"]})
    out += _chunk({key: body[key] for key in LISTS})
    if body["notes"]:
        out += _chunk({"notes": body["notes"]})
    if body["end"] is not None:
        out += _chunk({"end": body["end"]})
    with open(path, "wb") as f:
        f.write(out)
