/*
 * Maps HTTP requests onto the document storage and the file store, with JSON for documents and raw
 * bytes for objects. The constructor calls Route once to register the handlers, each wrapped by
 * Guarded; a handler checks its input, asks one of the stores, and then answers or calls Refuse.
 * Bind must come before Serve, which blocks until Stop. Handlers run on the HTTP library's worker
 * threads and share one storage object, so that object has to do its own locking.
 */
#include "tools/workshop-server/WorkshopServer.h"

#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "tools/workshop-server/FieldRules.h"
#include "tools/workshop-server/Names.h"

namespace workshop {

namespace {

using json = nlohmann::json;

void Refuse(httplib::Response& response, int status, const std::string& why) {
  response.status = status;
  response.set_content(json{{"error", why}}.dump(), "application/json");
}

// Fields are stored as JSON text and parsed here so that they nest as JSON, not as a quoted
// string. Stored text that does not parse throws, which Guarded answers with 500.
json DocumentJson(const StoredDocument& document) {
  return {{"id", document.id}, {"version", document.version}, {"fields", json::parse(document.fields)}};
}

// A storage failure answers 503 instead of ending the request thread.
template <class Handler>
httplib::Server::Handler Guarded(Handler handler) {
  return [handler](const httplib::Request& request, httplib::Response& response) {
    try {
      handler(request, response);
    } catch (const StorageFailure& failure) {
      // The detailed reason goes to stderr; the client gets only a general sentence.
      std::fprintf(stderr, "workshop-server: %s\n", failure.what());
      Refuse(response, 503, "the storage is not available");
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "workshop-server: %s\n", failure.what());
      Refuse(response, 500, "the request could not be handled");
    }
  };
}

}  // namespace

WorkshopServer::WorkshopServer(std::unique_ptr<DocumentStorage> documents, FileStore files)
    : _documents(std::move(documents)), _files(std::move(files)), _http(std::make_unique<httplib::Server>()) {
  // The library refuses a larger body itself, before a handler runs. The timeouts below are given
  // as seconds and microseconds.
  _http->set_payload_max_length(kMaxBodyBytes);
  _http->set_read_timeout(10, 0);
  _http->set_write_timeout(30, 0);
  Route();
}

// Defined here because the header only forward-declares httplib::Server, and destroying the
// unique_ptr needs the full type.
WorkshopServer::~WorkshopServer() { Stop(); }

int WorkshopServer::Bind(const std::string& host, int port) {
  if (port == 0) return _http->bind_to_any_port(host);
  return _http->bind_to_port(host, port) ? port : -1;
}

bool WorkshopServer::Serve() { return _http->listen_after_bind(); }

bool WorkshopServer::IsServing() const { return _http->is_running(); }

void WorkshopServer::Stop() { _http->stop(); }

void WorkshopServer::Route() {
  // Matches one path segment. The whole path has to match, so the list and single-document
  // patterns do not catch each other's requests.
  const std::string name = R"(([^/]+))";
  _http->Get("/v1/collections/" + name + "/documents", Guarded([this](const httplib::Request& request, httplib::Response& response) {
    const std::string collection = request.matches[1];
    if (!IsPlainName(collection)) return Refuse(response, 400, "not a collection name");
    // Starting from an explicit array makes an empty collection answer [] and not null.
    json documents = json::array();
    for (const StoredDocument& document : _documents->List(collection, kMaxListedDocuments))
      documents.push_back(DocumentJson(document));
    response.set_content(json{{"documents", documents}}.dump(), "application/json");
  }));

  _http->Get("/v1/collections/" + name + "/documents/" + name,
             Guarded([this](const httplib::Request& request, httplib::Response& response) {
               const std::string collection = request.matches[1];
               const std::string id = request.matches[2];
               if (!IsPlainName(collection) || !IsPlainName(id)) return Refuse(response, 400, "not a document name");
               const std::optional<StoredDocument> document = _documents->Get(collection, id);
               if (!document) return Refuse(response, 404, "no such document");
               response.set_content(DocumentJson(*document).dump(), "application/json");
             }));

  // The checks run from cheap to costly: names, collection, body shape and field types need no
  // storage; existence, version and the vote rule need the current document. A write can only
  // change a document that exists; an unknown ID gets 404.
  _http->Put("/v1/collections/" + name + "/documents/" + name,
             Guarded([this](const httplib::Request& request, httplib::Response& response) {
               const std::string collection = request.matches[1];
               const std::string id = request.matches[2];
               if (!IsPlainName(collection) || !IsPlainName(id)) return Refuse(response, 400, "not a document name");
               if (!IsCounterCollection(collection)) return Refuse(response, 403, "this collection is read-only");
               const json body = json::parse(request.body, nullptr, false);
               if (!body.is_object() || !body.contains("fields") || !body.contains("ifVersion") ||
                   !body["ifVersion"].is_number_integer())
                 return Refuse(response, 400, "a write carries \"fields\" and the \"ifVersion\" it read");
               if (std::optional<std::string> wrong = CheckFields(body["fields"])) return Refuse(response, 400, *wrong);
               const std::int64_t version = body["ifVersion"].get<std::int64_t>();
               const std::optional<StoredDocument> current = _documents->Get(collection, id);
               if (!current) return Refuse(response, 404, "no such counter");
               if (current->version != version) return Refuse(response, 409, "the document changed since it was read");
               if (std::optional<std::string> wrong = CheckVote(json::parse(current->fields), body["fields"]))
                 return Refuse(response, 403, *wrong);
               const std::string fields = body["fields"].dump();
               // Another request may have written since the Get above. If two clients send version
               // 7 and both pass the test, the first update stores 8, and the second finds no row
               // at 7 and gets 409. An accepted vote was therefore checked against exactly the
               // fields it replaces.
               if (!_documents->UpdateIfVersion(collection, id, fields, version))
                 return Refuse(response, 409, "the document changed since it was read");
               // A successful update raises the version by one, so the reply is built without
               // reading again.
               response.set_content(DocumentJson({id, version + 1, fields}).dump(), "application/json");
             }));

  // GET and HEAD: HEAD answers the same status and length without the body.
  _http->Get("/v1/buckets/" + name + "/objects/(.+)", Guarded([this](const httplib::Request& request,
                                                                    httplib::Response& response) {
    const FileStore::Object object = _files.Find(request.matches[1], request.matches[2]);
    switch (object.lookup) {
      case FileStore::Lookup::Invalid: return Refuse(response, 400, "not a bucket and path of plain names");
      case FileStore::Lookup::Missing: return Refuse(response, 404, "no such object");
      case FileStore::Lookup::TooLarge: return Refuse(response, 413, "the object is larger than this server serves");
      case FileStore::Lookup::Found: break;
    }
    // The content provider runs after this handler has returned, so it shares ownership of the
    // open file, which closes with the last copy. The null test in the deleter is needed because
    // shared_ptr calls it for a null pointer too.
    auto file = std::shared_ptr<std::FILE>(std::fopen(object.file.c_str(), "rb"), [](std::FILE* f) {
      if (f) std::fclose(f);
    });
    if (!file) return Refuse(response, 404, "no such object");
    response.set_content_provider(
        object.size, "application/octet-stream",
        [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          // Called repeatedly until object.size bytes are sent, with at most 65,536 per call:
          // 150,000 bytes go out as 65,536, 65,536 and 18,928. Returning false, as when the file
          // has become shorter, ends the transfer.
          char buffer[64 * 1024];
          if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
          const std::size_t read = std::fread(buffer, 1, std::min(length, sizeof buffer), file.get());
          return read > 0 && sink.write(buffer, read);
        });
  }));
}

}  // namespace workshop
