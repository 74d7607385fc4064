#pragma once

// How a history download ended. Only Completed stored anything; after the
// others the database is as it was and the next download fetches the same
// records again.
enum class DownloadResult {
    Completed, // ran to its end, new records or not
    Stopped,   // a stop request ended it
    Failed,    // the console stopped answering, a page header was unusable, or the database failed
    Busy,      // another download into the same data folder is running
};
