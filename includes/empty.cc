// Keeps the core library non-empty while folders are still filling up.
