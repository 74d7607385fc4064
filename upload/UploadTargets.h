#pragma once

#include "upload/UploadTarget.h"

#include <QString>

#include <span>
#include <vector>

struct UploadTargetDescription;

// The registry of upload services: one description each, in the order the
// program lists them. Adding a service is one row here (see
// docs/architecture.md, "Adding an upload service"). These are the services
// every Main.ini has; the WU-protocol servers are a list the file keeps.
std::span<const UploadTargetDescription> UploadTargetDescriptions();

// The services a Main.ini configures: the registry's rows, then one
// WU-protocol server per [WUProtocolN] section it holds, in the order of N.
// The section [Custom] Section names is the custom server's own account (its
// row reads it, under the custom server's number), never a server of its own.
std::vector<UploadTargetDescription> UploadTargetDescriptions(const QString& mainIniPath);

// The description of a registered target, of any WU-protocol server's number
// (its section [WUProtocolN], whether or not a file holds it), or of the
// shared archive. The custom server's is its first-release form ([Custom]).
const UploadTargetDescription& DescriptionOf(UploadTarget target);

// Every target of the registry's rows, in its order.
std::vector<UploadTarget> AllUploadTargets();
// Every target a Main.ini configures, as UploadTargetDescriptions(mainIniPath).
std::vector<UploadTarget> AllUploadTargets(const QString& mainIniPath);

// The shared archive: its stored number, key, name and [PostgreSQL] settings
// for the status report and the dialog. It is no upload service (its rows
// go through the mirror queue, not the outbox), so the list above leaves it out.
const UploadTargetDescription& SharedArchiveDescription();
