#pragma once
// The per-user runtime folder Qt expects in XDG_RUNTIME_DIR. Most CI containers and `su` shells do not
// set it, and Qt then warns on every start; the program names a private folder of its own instead,
// the same one Qt would fall back to, so a plain run prints nothing of Qt's.

namespace sim {

// When XDG_RUNTIME_DIR is unset or empty: makes (or reuses) TMPDIR/runtime-UID, owned by the user and
// closed to others, and sets XDG_RUNTIME_DIR to it. A folder that exists but is not the user's own
// private folder is left alone (Qt then says so, as it should).
void PrepareRuntimeFolder();

}  // namespace sim
