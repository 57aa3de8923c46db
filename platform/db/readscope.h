#pragma once

// A read scope: while it lives, every dataset of this process on a table file of one directory
// keeps the read transaction that its first operation in the scope begins, until the scope
// ends. A run of seeks and reads over the same tables (a room's pricing, an import) then takes
// each file's lock and checks its page cache once, not once per operation.
//
//   {
//       db::ReadScope catalogReads(catalogDirectory);
//       ... seeks and reads on the catalog's datasets ...
//   } // every read transaction of the scope ends here
//
// What a dataset reads stays the committed rows. A file being read cannot take another
// connection's commit (rollback journal), so while the scope lives:
//  - a writer in another process (another workstation) waits for the scope's end, then commits;
//    its rows show at the next operation after that, as they would after any read;
//  - a connection of this process that has to wait for a file ends every read the scopes keep
//    on other connections first, so the program never waits for its own scope;
//  - a write through a dataset in the scope ends that dataset's kept read first, so the write
//    waits for other writers as it would outside the scope.
// A scope must therefore be short and must not wait for the dealer (no prompt inside it):
// other workstations' writes to its files wait for it, up to the busy timeout.
// Scopes may nest; a file's read belongs to the outermost scope over its directory. Not
// copyable; one thread.
//
// Before the program waits for the dealer (a box, a modal dialog) it calls endKeptReads(): the
// reads end, the scopes live on, and their next reads begin anew. A scope around a handler that
// may ask the dealer something then never keeps another workstation's write waiting on the box.

#include <filesystem>

namespace db {

class ReadScope
{
public:
    explicit ReadScope(const std::filesystem::path &dir);
    ~ReadScope();
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;

    // Ends the read transaction of every file that any scope keeps now.
    static void endKeptReads();
};

} // namespace db
