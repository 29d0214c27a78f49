#pragma once
// The workshop's HTTP service (docs/workshop-protocol.md) over a document storage and a file
// store: lists and reads documents, takes votes as conditional writes, serves files. Every
// request is checked (names, body size, field types, the vote rule) before the storage sees it;
// each refusal answers with {"error": reason}.
#include <memory>
#include <string>

#include "tools/workshop-server/DocumentStorage.h"
#include "tools/workshop-server/FileStore.h"

namespace httplib {
class Server;
}

namespace workshop {

class WorkshopServer {
 public:
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  static constexpr std::size_t kMaxListedDocuments = 10000;

  WorkshopServer(std::unique_ptr<DocumentStorage> documents, FileStore files);
  ~WorkshopServer();

  // Binds `host` on `port` (0: any free port); the port bound, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop; returns false when serving failed.
  bool Serve();
  // Whether Serve has started taking requests (a Stop before that would not stop it).
  bool IsServing() const;
  void Stop();

 private:
  void Route();

  std::unique_ptr<DocumentStorage> _documents;
  FileStore _files;
  std::unique_ptr<httplib::Server> _http;
};

}  // namespace workshop
