; The videos that the page of documents lists.
[Videos]
1=QuickTime sample video
