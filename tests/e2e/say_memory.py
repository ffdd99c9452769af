"""pondermill-say under a limit on its address space, and what it takes on this machine:
the least limits under which it loads and under which a light search gets through, found
by trying rather than assumed, since layouts differ between architectures and builds."""
import resource
from dataclasses import dataclass

UTC = {"TZ": "UTC"}
# A thread's stack takes this much: no thread can start under a limit that leaves less.
STACK_BYTES = 8 << 20
PAGE_KIB = resource.getpagesize() // 1024
# A search with few hits, that needs little beyond its plan.
LIGHT_SEARCH = ["--find", "love", "--from", "@31415926", "-n", "30000"]
# What the dynamic loader exits with when it finds too little to load the program.
LOADER_FAILED = 127


def run_limited(say, arguments, limit_kib):
    """A run of pondermill-say, in UTC, its address space limited to limit_kib (None: no
    limit)."""

    def limit_memory():
        resource.setrlimit(resource.RLIMIT_STACK, (STACK_BYTES, STACK_BYTES))
        if limit_kib is not None:
            resource.setrlimit(resource.RLIMIT_AS, (limit_kib * 1024, limit_kib * 1024))

    try:
        return say.run(arguments, UTC, text=False, preexec_fn=limit_memory)
    except OSError:  # too little to start it at all
        return None


def least_limit_kib(holds, above_kib):
    """The least limit, a whole number of pages above above_kib (where holds is taken to
    fail), under which holds(limit_kib) holds: more room until it does, then bisection."""
    failed, room = above_kib, PAGE_KIB
    while not holds(above_kib + room):
        failed = above_kib + room
        room *= 2
        assert room < 1 << 24, f"nothing up to {above_kib + room} KiB lets it through"
    held = above_kib + room
    while held - failed > PAGE_KIB:
        middle = failed + (held - failed) // PAGE_KIB // 2 * PAGE_KIB
        if holds(middle):
            held = middle
        else:
            failed = middle
    return held


def loads(run):
    return run is not None and run.returncode >= 0 and run.returncode != LOADER_FAILED


def gets_through(run):
    return run is not None and run.returncode == 0


@dataclass(frozen=True)
class SayMemory:
    """The least limits, in KiB, under which pondermill-say loads and the light search
    gets through."""
    loads_kib: int
    light_search_kib: int

    @classmethod
    def measure(cls, say, start_kib):
        """start_kib: what it takes to print sayings, which loading it takes no more than."""
        loaded = least_limit_kib(lambda kib: loads(run_limited(say, LIGHT_SEARCH, kib)), start_kib // 2)
        searched = least_limit_kib(lambda kib: gets_through(run_limited(say, LIGHT_SEARCH, kib)), loaded)
        return cls(loaded, searched)
