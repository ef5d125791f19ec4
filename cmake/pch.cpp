// Compiles the precompiled header once for every library; no code of its own.
