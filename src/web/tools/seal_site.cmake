# Finishes the built site: writes the service worker with the files it keeps and a cache name
# drawn from their contents, then compresses every file of the site (brotli and gzip beside
# each) but those compressed already (the font, the drawn icons), so that the server sends each as
# players get it.
#   cmake -DSITE=dir -DWORKER=service_worker.js -DKEPT="a;b" -DOTHERS="c;d" -DBROTLI=... -DGZIP=... -P seal_site.cmake
# KEPT: the files the worker keeps; OTHERS: files served but not kept (fetched when needed).
set(contents "")
foreach(file IN LISTS KEPT OTHERS)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND contents "${file} ${digest}\n")
endforeach()
file(READ ${WORKER} worker)
string(APPEND contents "${worker}")
string(SHA256 build_digest "${contents}")
string(SUBSTRING ${build_digest} 0 16 build_digest)

set(SITE_CACHE "turfdash-${build_digest}")
# The page is kept as the site's address ("./"), the one the browser loads: kept under its own
# name too, it would come a second time on the first visit.
set(SITE_FILES "./")
foreach(file IN LISTS KEPT)
  if(NOT file STREQUAL "index.html")
    string(APPEND SITE_FILES " ${file}")
  endif()
endforeach()
configure_file(${WORKER} ${SITE}/sw.js @ONLY)

foreach(file IN LISTS KEPT OTHERS ITEMS sw.js)
  if(file MATCHES "\\.(woff2|png)$")
    file(REMOVE ${SITE}/${file}.br ${SITE}/${file}.gz)
    continue()
  endif()
  execute_process(COMMAND ${BROTLI} --best --force --keep --output=${SITE}/${file}.br ${SITE}/${file}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "brotli could not compress ${file}")
  endif()
  execute_process(COMMAND ${GZIP} --best --no-name --force --keep ${SITE}/${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
endforeach()
